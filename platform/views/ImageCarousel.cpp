/*
 * Shows one picture per URL side by side in a paging scroll view, with a row of dots marking the
 * current page and a repeating timer that advances the pages. A private delegate hears the
 * scrolling, which recolours the dots and loads the pictures on and beside the visible pages. It
 * also hears dragging, which pauses the timer while the finger is down. The pages view sends taps
 * back through it to pictureTapped, which reports the tapped index to the carousel's delegate. New
 * URLs rebuild the pictures and dots and restart the timer.
 */
#include "views/ImageCarousel.h"

#include <algorithm>
#include <cmath>

namespace platform {

// The scroll view of the pictures: a tap on it is a tap on the picture under it.
class ImageCarousel::Pages : public ScrollView {
 public:
  Pages(Rect frame, std::weak_ptr<PagesDelegate> owner) : ScrollView(frame), owner_(std::move(owner)) {}
  bool handleTap(Point p) override;

 private:
  // Held weakly; a tap after the delegate is gone is still consumed but goes nowhere.
  std::weak_ptr<PagesDelegate> owner_;
};

// Hears the pictures' scrolling and taps for the carousel that owns it (and so
// outlives it only while the carousel lives).
class ImageCarousel::PagesDelegate : public ScrollViewDelegate {
 public:
  explicit PagesDelegate(ImageCarousel& carousel) : carousel_(carousel) {}
  void scrollViewDidScroll(ScrollView&) override {
    carousel_.updateDots();
    carousel_.loadPicturesInReach();
  }
  void scrollViewWillBeginDragging(ScrollView&) override { carousel_.stopTimer(); }
  void scrollViewDidEndDragging(ScrollView&, bool) override { carousel_.startTimer(); }
  void tapped(Point p) { carousel_.pictureTapped(p); }

 private:
  // A plain reference, valid only while the carousel that made this delegate lives.
  ImageCarousel& carousel_;
};

bool ImageCarousel::Pages::handleTap(Point p) {
  if (auto owner = owner_.lock()) owner->tapped(p);
  return true;
}

ImageCarousel::ImageCarousel(Rect frame)
    : View(frame), pagesDelegate_(std::make_shared<PagesDelegate>(*this)), dots_(std::make_shared<View>()) {
  // Made in the body because it needs pagesDelegate_, which the initialiser list has already
  // built.
  pages_ = std::make_shared<Pages>(bounds(), pagesDelegate_);
  pages_->setPagingEnabled(true);
  pages_->setBounces(false);
  pages_->setShowsHorizontalScrollIndicator(false);
  pages_->setShowsVerticalScrollIndicator(false);
  pages_->setDelegate(pagesDelegate_);
  addSubview(pages_);
  dots_->setUserInteractionEnabled(false);
  addSubview(dots_);
  // With no URLs yet, this builds the single placeholder picture.
  rebuildPictures();
}

ImageCarousel::~ImageCarousel() { stopTimer(); }

void ImageCarousel::setImageURLs(std::vector<std::string> urls) {
  urls_ = std::move(urls);
  // The new pictures start at the first page.
  pages_->setContentOffset({0, 0});
  rebuildPictures();
  stopTimer();
  // Stopping and then starting recreates the timer for the new count; startTimer does nothing with
  // fewer than two URLs.
  startTimer();
}

void ImageCarousel::setPlaceholderImage(std::optional<Image> image) {
  placeholder_ = std::move(image);
  rebuildPictures();
}

void ImageCarousel::setAutoScrollTimeInterval(double seconds) {
  // A zero or negative interval is ignored and the previous one stays.
  if (seconds <= 0) return;
  interval_ = seconds;
  stopTimer();
  startTimer();
}

void ImageCarousel::setAutoScroll(bool on) {
  autoScroll_ = on;
  stopTimer();
  startTimer();
}

void ImageCarousel::setCurrentPageDotColor(Color color) {
  currentDotColor_ = color;
  updateDots();
}

void ImageCarousel::setPageDotColor(Color color) {
  dotColor_ = color;
  updateDots();
}

std::size_t ImageCarousel::currentPage() const {
  double width = pages_->frame().width();
  if (urls_.empty() || width <= 0) return 0;
  // Example: width 320 and offset 480 round 1.5 to page 2. The clamp keeps any offset within 0 to
  // count minus 1.
  auto page = static_cast<long long>(std::lround(pages_->contentOffset().x / width));
  return static_cast<std::size_t>(std::clamp<long long>(page, 0, static_cast<long long>(urls_.size()) - 1));
}

void ImageCarousel::layoutSubviews() {
  // The page is read before the frame changes, so the same page stays in view at the new width.
  std::size_t page = currentPage();
  pages_->setFrame(bounds());
  layoutPictures();
  pages_->setContentOffset({static_cast<double>(page) * bounds().width(), 0});
  loadPicturesInReach();
}

void ImageCarousel::rebuildPictures() {
  for (const auto& picture : pictures_) picture->removeFromSuperview();
  pictures_.clear();
  // With no URLs, one picture with the placeholder fills the view, and there are no dots and no
  // scrolling.
  if (urls_.empty()) {
    auto only = std::make_shared<ImageView>();
    only->setImage(placeholder_);
    pictures_.push_back(only);
  }
  for (std::size_t i = 0; i < urls_.size(); ++i) {
    auto picture = std::make_shared<ImageView>();
    picture->setImage(placeholder_);
    pictures_.push_back(picture);
  }
  for (const auto& picture : pictures_) pages_->addSubview(picture);
  pages_->setScrollEnabled(urls_.size() > 1);
  layoutPictures();
  rebuildDots();
  loadPicturesInReach();
}

void ImageCarousel::loadPicturesInReach() {
  const std::size_t count = urls_.size();
  // Skips the placeholder-only state, where pictures_ holds one view but urls_ is empty.
  if (count == 0 || pictures_.size() != count) return;
  // The pages the view overlaps: one when it rests on a page, two while between.
  std::size_t first = currentPage();
  std::size_t last = first;
  const double width = pages_->frame().width();
  // left is the offset measured in pages, for example 1.25 between pages 1 and 2.
  const double left = width > 0 ? pages_->contentOffset().x / width : 0;
  if (std::isfinite(left)) {
    const auto page = [&](double at) {
      return static_cast<std::size_t>(std::clamp(at, 0.0, static_cast<double>(count - 1)));
    };
    first = page(std::floor(left));
    // ceil(left + 1) - 1 is the last page the right edge overlaps: 1.25 gives ceil(2.25) - 1 = 2,
    // while resting at 1.0 gives ceil(2) - 1 = 1.
    last = std::max(first, page(std::ceil(left + 1) - 1));
  }
  const auto load = [&](std::size_t i) {
    // Only a picture whose URL differs is set again, so repeated scroll callbacks leave loaded
    // pictures alone.
    if (pictures_[i]->imageURL() != urls_[i]) pictures_[i]->setImageURL(urls_[i], placeholder_);
  };
  for (std::size_t i = first; i <= last; ++i) load(i);
  if (first > 0) load(first - 1);
  // Also loads the page after; past the last page this wraps to page 0, the page auto-scroll shows
  // next.
  load((last + 1) % count);
}

void ImageCarousel::rebuildDots() {
  std::vector<std::shared_ptr<View>> old = dots_->subviews();
  for (const auto& dot : old) dot->removeFromSuperview();
  for (std::size_t i = 0; i < urls_.size(); ++i) {
    // Dots sit left to right, each kDotSide wide with kDotGap between; layoutPictures centres the
    // row.
    auto dot = std::make_shared<View>(Rect{static_cast<double>(i) * (kDotSide + kDotGap), 0, kDotSide, kDotSide});
    dot->setCornerRadius(kDotSide / 2);
    dots_->addSubview(dot);
  }
  updateDots();
}

void ImageCarousel::layoutPictures() {
  const Rect area = bounds();
  for (std::size_t i = 0; i < pictures_.size(); ++i) {
    pictures_[i]->setFrame({static_cast<double>(i) * area.width(), 0, area.width(), area.height()});
  }
  pages_->setContentSize({static_cast<double>(pictures_.size()) * area.width(), area.height()});
  const double count = static_cast<double>(urls_.size());
  // Example: three dots take three sides and two gaps.
  const double dotsWidth = count > 0 ? count * kDotSide + (count - 1) * kDotGap : 0;
  dots_->setFrame({(area.width() - dotsWidth) / 2, area.height() - kDotsBottomMargin - kDotSide, dotsWidth, kDotSide});
}

void ImageCarousel::updateDots() {
  // A single picture shows no dots.
  dots_->setHidden(urls_.size() < 2);
  const std::size_t page = currentPage();
  const auto& dots = dots_->subviews();
  for (std::size_t i = 0; i < dots.size(); ++i) dots[i]->setBackgroundColor(i == page ? currentDotColor_ : dotColor_);
}

void ImageCarousel::startTimer() {
  // Keeps at most one timer, and starts it only while auto-scroll is on and there are two or more
  // pages.
  if (timer_ || !autoScroll_ || urls_.size() < 2) return;
  std::weak_ptr<View> weak = weak_from_this();
  // A carousel that no shared_ptr owns gets no timer, since the callback could not find it again.
  if (weak.expired()) return;
  timer_ = Timer::scheduledTimer(interval_, true, [weak] {
    // The callback holds the carousel weakly, so the timer alone never keeps it alive.
    if (auto self = std::static_pointer_cast<ImageCarousel>(weak.lock())) self->scrollToNextPage();
  });
}

void ImageCarousel::stopTimer() {
  if (!timer_) return;
  timer_->invalidate();
  timer_.reset();
}

void ImageCarousel::scrollToNextPage() {
  if (urls_.size() < 2) return;
  // After the last page this wraps to the first, with animation.
  const std::size_t next = (currentPage() + 1) % urls_.size();
  pages_->setContentOffset({static_cast<double>(next) * pages_->frame().width(), 0}, true);
}

void ImageCarousel::pictureTapped(Point inPages) {
  double width = pages_->frame().width();
  if (urls_.empty() || width <= 0 || inPages.x < 0) return;
  // Dividing x by the page width gives the picture index: x 700 at width 320 is picture 2. Indexes
  // past the last URL are ignored.
  auto index = static_cast<std::size_t>(inPages.x / width);
  if (index >= urls_.size()) return;
  if (auto d = delegate()) d->didSelectItemAtIndex(*this, index);
}

}  // namespace platform
