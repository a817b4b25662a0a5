#pragma once
// A paging banner of web pictures with a row of page dots. Each picture is an image
// view loaded through the image loader (ImageLoading.h) with the placeholder until it
// arrives; with no addresses the placeholder alone fills the banner.
//
// A picture is asked for only when its page comes within reach: in view, or next to a
// page in view (the one before it, and the one after it, which after the last is the
// first, where auto-scroll goes next). A banner of many adverts fetches a few pictures
// at a time, as they are about to be seen, never all at once. A page's picture is
// asked for once; it keeps its address when its page goes out of reach again.
//
// With auto-scroll on and two pictures or more, a repeating timer on the run loop's
// clock moves the banner one page on every interval, from the last page back to the
// first. A person's drag stops that timer and starts a new one when the finger lifts.
// timer() hands out the running timer, so a screen can pause and resume it while it
// is off screen.
//
// A tap on a picture is reported to the delegate with the picture's index. The dots
// show the current page in one colour and the others in another; they are hidden
// below two pages.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Timer.h"
#include "views/Geometry.h"
#include "views/Image.h"
#include "views/ImageView.h"
#include "views/ScrollView.h"
#include "views/View.h"

namespace platform {

class ImageCarousel;

class ImageCarouselDelegate {
 public:
  virtual ~ImageCarouselDelegate() = default;
  virtual void didSelectItemAtIndex(ImageCarousel& /*carousel*/, std::size_t /*index*/) {}
};

class ImageCarousel : public View {
 public:
  static constexpr double kDefaultInterval = 2.0;
  static constexpr double kDotSide = 8;
  static constexpr double kDotGap = 8;
  static constexpr double kDotsBottomMargin = 10;

  explicit ImageCarousel(Rect frame = {});
  ~ImageCarousel() override;

  // Replaces the pictures, in order, and goes back to the first page.
  void setImageURLs(std::vector<std::string> urls);
  const std::vector<std::string>& imageURLs() const { return urls_; }

  const std::optional<Image>& placeholderImage() const { return placeholder_; }
  void setPlaceholderImage(std::optional<Image> image);

  // Seconds between two automatic page moves (above 0).
  double autoScrollTimeInterval() const { return interval_; }
  void setAutoScrollTimeInterval(double seconds);
  bool autoScroll() const { return autoScroll_; }
  void setAutoScroll(bool on);

  const Color& currentPageDotColor() const { return currentDotColor_; }
  void setCurrentPageDotColor(Color color);
  const Color& pageDotColor() const { return dotColor_; }
  void setPageDotColor(Color color);

  // One page per picture; the page whose picture fills the banner now.
  std::size_t numberOfPages() const { return urls_.size(); }
  std::size_t currentPage() const;

  // The auto-scroll timer; none while auto-scroll is off or fewer than two pictures show.
  std::shared_ptr<Timer> timer() const { return timer_; }

  // Held weakly.
  std::shared_ptr<ImageCarouselDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<ImageCarouselDelegate> delegate) { delegate_ = std::move(delegate); }

  // The paging view of the pictures, the picture views in page order, and the dots
  // (one subview per page, coloured by page).
  const std::shared_ptr<ScrollView>& pagesView() const { return pages_; }
  const std::vector<std::shared_ptr<ImageView>>& pictureViews() const { return pictures_; }
  const std::shared_ptr<View>& pageControl() const { return dots_; }

  void layoutSubviews() override;

 private:
  class Pages;
  class PagesDelegate;

  void rebuildPictures();
  void rebuildDots();
  void layoutPictures();
  void updateDots();
  void loadPicturesInReach();
  void startTimer();
  void stopTimer();
  void scrollToNextPage();
  void pictureTapped(Point inPages);

  std::vector<std::string> urls_;
  std::optional<Image> placeholder_;
  double interval_ = kDefaultInterval;
  bool autoScroll_ = true;
  Color currentDotColor_ = Color::white();
  Color dotColor_ = Color::lightGray();
  std::shared_ptr<ScrollView> pages_;
  std::shared_ptr<PagesDelegate> pagesDelegate_;
  std::vector<std::shared_ptr<ImageView>> pictures_;
  std::shared_ptr<View> dots_;
  std::shared_ptr<Timer> timer_;
  std::weak_ptr<ImageCarouselDelegate> delegate_;
};

}  // namespace platform
