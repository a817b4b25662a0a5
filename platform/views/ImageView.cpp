/*
 * Keeps an image view's still image, highlight swap, animation timing and web-picture state.
 * Animation is not drawn here but timed on the run loop's clock from the moment startAnimating
 * records, and setImageURL shows the placeholder before the installed loader may replace it.
 */
#include "views/ImageView.h"

#include "core/MainThread.h"
#include "core/RunLoop.h"
#include "views/ImageLoading.h"

namespace platform {

ImageView::ImageView(Rect frame) : View(frame) { setUserInteractionEnabled(false); }

ImageView::ImageView(std::optional<Image> image)
    : View(image ? Rect{0, 0, image->size.width, image->size.height} : Rect{}), image_(std::move(image)) {
  setUserInteractionEnabled(false);
}

const std::optional<Image>& ImageView::displayedImage() const {
  return highlighted_ && highlightedImage_ ? highlightedImage_ : image_;
}

void ImageView::startAnimating() {
  if (animationImages_.empty()) return;
  animatingSince_ = RunLoop::main().now();
}

void ImageView::stopAnimating() { animatingSince_.reset(); }

bool ImageView::isAnimating() const {
  if (!animatingSince_ || animationImages_.empty()) return false;
  if (animationRepeatCount_ <= 0) return true;
  // Without a duration the images run at 30 a second: 15 images give 0.5 s, so two repeats end
  // 1000 ms after the start.
  double seconds = animationDuration_ > 0 ? animationDuration_ : static_cast<double>(animationImages_.size()) / 30.0;
  auto endAt = *animatingSince_ + static_cast<Millis>(seconds * 1000 * animationRepeatCount_);
  return RunLoop::main().now() < endAt;
}

void ImageView::setImageURL(std::string url, std::optional<Image> placeholder) {
  assertOnMainThread("ImageView::setImageURL");
  imageURL_ = url;
  placeholder_ = placeholder;
  image_ = std::move(placeholder);
  if (auto loader = ImageLoading::installed()) {
    // The loader is handed a weak reference to this view rather than ownership of it.
    auto self = std::static_pointer_cast<ImageView>(weak_from_this().lock());
    loader->loadImage(self, url);
  }
}

Size ImageView::sizeThatFits(Size) const {
  const auto& shown = displayedImage();
  return shown ? shown->size : Size{};
}

}  // namespace platform
