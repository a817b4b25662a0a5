#pragma once
// A view showing one image, optionally cycling through animation images, or a web
// picture loaded through the image loader with a placeholder until it arrives.

#include <optional>
#include <string>
#include <vector>

#include "core/Clock.h"
#include "views/Image.h"
#include "views/View.h"

namespace platform {

enum class ContentMode {
  scaleToFill,
  scaleAspectFit,
  scaleAspectFill,
  center,
  top,
  bottom,
  left,
  right,
  topLeft,
  topRight,
  bottomLeft,
  bottomRight,
};

class ImageView : public View {
 public:
  // Image views take no touches until a screen lets them (as on the phone).
  explicit ImageView(Rect frame = {});
  // Sized to the image, at (0, 0).
  explicit ImageView(std::optional<Image> image);

  std::string className() const override { return "UIImageView"; }

  const std::optional<Image>& image() const { return image_; }
  void setImage(std::optional<Image> image) {
    assertOnMainThread("ImageView::setImage");
    image_ = std::move(image);
  }
  const std::optional<Image>& highlightedImage() const { return highlightedImage_; }
  void setHighlightedImage(std::optional<Image> image) { highlightedImage_ = std::move(image); }
  bool isHighlighted() const { return highlighted_; }
  void setHighlighted(bool h) { highlighted_ = h; }
  // The image a person sees when not animating: the highlighted one while highlighted
  // (when set), else the image.
  const std::optional<Image>& displayedImage() const;

  ContentMode contentMode() const { return contentMode_; }
  void setContentMode(ContentMode m) { contentMode_ = m; }

  // Animation images: all shown once in animationDuration seconds, repeated
  // animationRepeatCount times; a count of 0 or less repeats without end.
  const std::vector<Image>& animationImages() const { return animationImages_; }
  void setAnimationImages(std::vector<Image> images) { animationImages_ = std::move(images); }
  double animationDuration() const { return animationDuration_; }
  void setAnimationDuration(double seconds) { animationDuration_ = seconds; }
  int animationRepeatCount() const { return animationRepeatCount_; }
  void setAnimationRepeatCount(int n) { animationRepeatCount_ = n; }
  // Starts cycling (nothing happens without animation images).
  void startAnimating();
  void stopAnimating();
  // True from startAnimating until stopAnimating or until its repeats have run out
  // on the run loop's clock.
  bool isAnimating() const;

  // A web picture: records the address and placeholder, shows the placeholder and
  // asks the installed ImageLoading to fetch it.
  void setImageURL(std::string url, std::optional<Image> placeholder);
  const std::optional<std::string>& imageURL() const { return imageURL_; }
  const std::optional<Image>& placeholderImage() const { return placeholder_; }

  Size sizeThatFits(Size) const;

 private:
  std::optional<Image> image_;
  std::optional<Image> highlightedImage_;
  bool highlighted_ = false;
  ContentMode contentMode_ = ContentMode::scaleToFill;
  std::vector<Image> animationImages_;
  double animationDuration_ = 0;
  int animationRepeatCount_ = 0;
  std::optional<Millis> animatingSince_;
  std::optional<std::string> imageURL_;
  std::optional<Image> placeholder_;
};

}  // namespace platform
