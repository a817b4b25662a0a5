/*
 * Shows named pictures as a horizontally paged scroll view whose pages are zoomable inner scroll
 * views, each holding one aspect-fit image view. initWithFrame builds the viewer and then its
 * views, show adds it to a parent and fades it in, and taps reach disappear and changeBig through
 * weak captures. The viewer is the delegate of the outer and every inner scroll view, and page is
 * the state that double taps and deceleration share.
 */
#include "richfeed/YMShowImageView.h"

#include <algorithm>
#include <cmath>

#include "views/ImageView.h"

namespace {

constexpr int kPageTag = 100;
constexpr int kPictureTag = 1000;
constexpr double kFadeInSeconds = 0.4;

// The rectangle that a zoom to `scale` around `center` shows of a page of `size`.
platform::Rect zoomRectForScale(double scale, platform::Point center, platform::Size size) {
  const double width = size.width / scale;
  const double height = size.height / scale;
  return {center.x - width / 2, center.y - height / 2, width, height};
}

}  // namespace

std::shared_ptr<YMShowImageView> YMShowImageView::initWithFrame(platform::Rect frame, int clickTag,
                                                                std::vector<std::string> pictures) {
  // configScrollView runs after construction because it calls shared_from_this, which needs an
  // owning shared_ptr to exist already.
  auto viewer = std::make_shared<YMShowImageView>(frame, std::move(pictures));
  viewer->configScrollView(clickTag);
  return viewer;
}

YMShowImageView::YMShowImageView(platform::Rect frame, std::vector<std::string> pictures)
    : View(frame), self_Frame(frame), pictures_(std::move(pictures)) {
  setAlpha(0);
}

void YMShowImageView::configScrollView(int clickTag) {
  const double width = self_Frame.width();
  const double height = self_Frame.height();
  auto self = std::static_pointer_cast<YMShowImageView>(shared_from_this());
  scrollView_ = std::make_shared<platform::ScrollView>(self_Frame);
  scrollView_->setBackgroundColor(platform::Color::white());
  scrollView_->setPagingEnabled(true);
  scrollView_->setDelegate(self);
  // A content height of zero keeps the outer view from scrolling vertically, and its width holds
  // one frame-wide page per picture.
  scrollView_->setContentSize({width * static_cast<double>(pictures_.size()), 0});
  addSubview(scrollView_);
  for (std::size_t i = 0; i < pictures_.size(); ++i) {
    const int position = static_cast<int>(i);
    auto pageView = std::make_shared<platform::ScrollView>(platform::Rect{width * position, 0, width, height});
    pageView->setBackgroundColor(platform::Color::black());
    pageView->setContentSize({width, height});
    pageView->setDelegate(self);
    pageView->setMinimumZoomScale(1);
    pageView->setMaximumZoomScale(kMaximumScale);
    pageView->setTag(kPageTag + position);
    auto picture = std::make_shared<platform::ImageView>(bounds());
    picture->setImage(platform::Image::named(pictures_[i]));
    picture->setContentMode(platform::ContentMode::scaleAspectFit);
    picture->setTag(kPictureTag + position);
    pageView->addSubview(picture);
    scrollView_->addSubview(pageView);
  }

  // last is 0 for an empty list, so the clamp range stays valid; clickTag 10001 with three
  // pictures gives page 2, and any tag below 9999 gives page 0.
  const int last = std::max(0, static_cast<int>(pictures_.size()) - 1);
  page = std::clamp(clickTag - kFirstPictureTag, 0, last);
  scrollView_->setContentOffset({page * width, 0}, true);

  // The weak captures keep the recognizers from holding the viewer alive, so a tap after it is
  // gone does nothing.
  std::weak_ptr<YMShowImageView> weak = self;
  auto singleTap = std::make_shared<platform::TapGestureRecognizer>();
  singleTap->addTarget(this, "disappear", [weak](platform::GestureRecognizer&) {
    if (auto viewer = weak.lock()) viewer->disappear();
  });
  auto doubleTap = std::make_shared<platform::TapGestureRecognizer>();
  doubleTap->setNumberOfTapsRequired(2);
  doubleTap->addTarget(this, "changeBig:", [weak](platform::GestureRecognizer& tap) {
    if (auto viewer = weak.lock()) viewer->changeBig(tap);
  });
  addGestureRecognizer(singleTap);
  addGestureRecognizer(doubleTap);
}

void YMShowImageView::show(const std::shared_ptr<platform::View>& parent, std::function<void()> didFinish) {
  parent->addSubview(shared_from_this());
  removeImg = std::move(didFinish);
  View::animate(kFadeInSeconds, [this] { setAlpha(1); });
}

void YMShowImageView::disappear() {
  // The viewer never removes itself, and without a finish block from show a single tap does
  // nothing.
  if (removeImg) removeImg();
}

std::shared_ptr<platform::ScrollView> YMShowImageView::pageAt(int position) const {
  // The dynamic cast gives null when no scroll view carries the tag, as for positions below 0 or
  // past the last picture.
  return std::dynamic_pointer_cast<platform::ScrollView>(scrollView_->viewWithTag(kPageTag + position));
}

void YMShowImageView::changeBig(const platform::GestureRecognizer& tap) {
  auto pageOnShow = pageAt(page);
  if (!pageOnShow) return;
  // While doubleClick is true this zooms to a 1.9 rect around the tap, and otherwise to the page's
  // frame.
  const platform::Rect target = doubleClick
                                    ? zoomRectForScale(kDoubleTapScale, tap.location(), pageOnShow->frame().size)
                                    : pageOnShow->frame();
  pageOnShow->zoomToRect(target, true);
  doubleClick = !doubleClick;
}

std::shared_ptr<platform::View> YMShowImageView::viewForZoomingInScrollView(platform::ScrollView& scrollView) {
  // Returning null keeps the outer paging view from zooming; a page tagged 100 + i zooms its child
  // tagged 1000 + i, so 102 gives 1002.
  if (&scrollView == scrollView_.get()) return nullptr;
  return scrollView.viewWithTag(scrollView.tag() + kPictureTag - kPageTag);
}

void YMShowImageView::scrollViewDidEndDecelerating(platform::ScrollView&) {
  const double width = self_Frame.width();
  if (width <= 0) return;
  // An offset of 750 with 375-wide pages gives page 2.
  page = static_cast<int>(std::floor(scrollView_->contentOffset().x / width));
  // Neighbouring pages go back to scale 1 without animation; pageAt yields null at -1 and past the
  // end, so those are skipped.
  for (int neighbour : {page + 1, page - 1}) {
    auto pageView = pageAt(neighbour);
    if (pageView && pageView->zoomScale() != 1) pageView->setZoomScale(1, false);
  }
}
