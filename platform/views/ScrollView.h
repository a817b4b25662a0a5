#pragma once
// A view whose content is larger than itself: its bounds origin is the content
// offset. The driver scrolls it with simulateSwipe, which reports to the delegate in
// the phone's order:
//   scrollViewWillBeginDragging, scrollViewDidScroll (the finger moved the content),
//   scrollViewDidEndDragging(willDecelerate), and when it decelerates:
//   scrollViewWillBeginDecelerating, scrollViewDidScroll (when the resting offset
//   differs), scrollViewDidEndDecelerating.
// The finger carries the content to the given offset, held within the content's
// range unless the view bounces. Released with deceleration, the content comes to
// rest within its range; with paging on, at the page nearest to where the finger
// left it (pages are as large as the view). Released without deceleration it stays
// where the finger left it (the caller gives a resting place, a page boundary when
// paging).
//
// Pull-to-refresh decorations (PullToRefresh.h) hang above and below the content;
// a drag that ends far enough past either end begins their refreshing, before the
// content comes to rest.
//
// Zooming: the delegate's viewForZoomingInScrollView is the view that zooms; without
// one, or when maximumZoomScale is not above minimumZoomScale (both 1 by default),
// nothing zooms. A zoom scale s (always within the two) draws that view s times its
// size (its transform, and its frame scaled from the content's origin, as the phone
// reports it), makes the content as large as its frame, and keeps the point at the
// middle of the visible area where it was, as far as the new content allows;
// then the delegate hears scrollViewDidZoom, and at the end of a person's pinch
// scrollViewDidEndZooming. A double tap zooms only through the app's own double-tap
// recogniser (View::deliverDoubleTap).

#include <memory>

#include "views/View.h"

namespace platform {

class ScrollView;

class ScrollViewDelegate {
 public:
  virtual ~ScrollViewDelegate() = default;
  virtual void scrollViewDidScroll(ScrollView&) {}
  virtual void scrollViewWillBeginDragging(ScrollView&) {}
  virtual void scrollViewDidEndDragging(ScrollView&, bool /*willDecelerate*/) {}
  virtual void scrollViewWillBeginDecelerating(ScrollView&) {}
  virtual void scrollViewDidEndDecelerating(ScrollView&) {}
  virtual void scrollViewDidEndScrollingAnimation(ScrollView&) {}
  virtual std::shared_ptr<View> viewForZoomingInScrollView(ScrollView&) { return nullptr; }
  virtual void scrollViewDidZoom(ScrollView&) {}
  // `view` is the view that zoomed.
  virtual void scrollViewDidEndZooming(ScrollView&, View& /*view*/, double /*scale*/) {}
};

class RefreshHeader;
class RefreshFooter;

class ScrollView : public View {
 public:
  // An animated offset change reports its end after this long.
  static constexpr Millis kScrollAnimationMs = 300;

  explicit ScrollView(Rect frame = {});

  std::string className() const override { return "UIScrollView"; }
  Rect bounds() const override;

  Point contentOffset() const { return offset_; }
  // Moves the content and reports didScroll; nothing happens when it is already
  // there. Animated, it also reports didEndScrollingAnimation after
  // kScrollAnimationMs on the run loop.
  void setContentOffset(Point offset, bool animated = false);
  Size contentSize() const { return contentSize_; }
  void setContentSize(Size s);
  const EdgeInsets& contentInset() const { return contentInset_; }
  void setContentInset(EdgeInsets i) { contentInset_ = i; }

  bool isPagingEnabled() const { return paging_; }
  void setPagingEnabled(bool p) { paging_ = p; }
  bool bounces() const { return bounces_; }
  void setBounces(bool b) { bounces_ = b; }
  bool isScrollEnabled() const { return scrollEnabled_; }
  void setScrollEnabled(bool e) { scrollEnabled_ = e; }
  bool showsHorizontalScrollIndicator() const { return showsHorizontal_; }
  void setShowsHorizontalScrollIndicator(bool s) { showsHorizontal_ = s; }
  bool showsVerticalScrollIndicator() const { return showsVertical_; }
  void setShowsVerticalScrollIndicator(bool s) { showsVertical_ = s; }

  // Pull-to-refresh decorations; each joins the scroll view's subviews, replacing the
  // one before (none removes it).
  const std::shared_ptr<RefreshHeader>& refreshHeader() const { return refreshHeader_; }
  void setRefreshHeader(std::shared_ptr<RefreshHeader> header);
  const std::shared_ptr<RefreshFooter>& refreshFooter() const { return refreshFooter_; }
  void setRefreshFooter(std::shared_ptr<RefreshFooter> footer);

  double minimumZoomScale() const { return minimumZoomScale_; }
  void setMinimumZoomScale(double s) { minimumZoomScale_ = s; }
  double maximumZoomScale() const { return maximumZoomScale_; }
  void setMaximumZoomScale(double s) { maximumZoomScale_ = s; }
  double zoomScale() const { return zoomScale_; }
  // Zooms to `scale` held within the minimum and maximum (see the header comment);
  // nothing happens when nothing zooms or the scale stays the same.
  void setZoomScale(double scale, bool animated = false);
  // Zooms so that `rect`, in the zooming view's own (unscaled) coordinates, fills the
  // view as far as the scale limits allow, and scrolls to its middle within the new
  // content; animated as setZoomScale. Nothing happens when nothing zooms.
  void zoomToRect(const Rect& rect, bool animated);

  // Held weakly. Table and collection views set it through their own setDelegate.
  std::shared_ptr<ScrollViewDelegate> scrollDelegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<ScrollViewDelegate> d) { delegate_ = std::move(d); }

  bool isDragging() const { return dragging_; }
  bool isDecelerating() const { return decelerating_; }

  // The smallest and largest offsets at rest.
  Point minimumOffset() const;
  Point maximumOffset() const;

  // A person's swipe (see the header comment); false when scrolling is off or the
  // view cannot be touched.
  bool simulateSwipe(Point toOffset, bool decelerate);
  // A person's pinch that scales the zoom by `factor` (above 1 spreads the fingers);
  // false when nothing zooms or the view cannot be touched.
  bool simulatePinch(double factor);

  // Touches on the content stay in the scroll view.
  bool handleTap(Point) override { return true; }

 protected:
  // Called when the content offset has changed, before the delegate hears of it.
  virtual void contentOffsetDidChange() {}

 private:
  Point clamped(Point p) const;
  Point restingOffset(Point p) const;
  void placeRefreshDecorations();
  std::shared_ptr<View> zoomingView();
  // Sets the zoom; returns the view that zoomed, none when nothing did.
  std::shared_ptr<View> applyZoom(double scale);

  Point offset_;
  Size contentSize_;
  EdgeInsets contentInset_;
  bool paging_ = false;
  bool bounces_ = true;
  bool scrollEnabled_ = true;
  bool showsHorizontal_ = true;
  bool showsVertical_ = true;
  bool dragging_ = false;
  bool decelerating_ = false;
  double minimumZoomScale_ = 1;
  double maximumZoomScale_ = 1;
  double zoomScale_ = 1;
  std::shared_ptr<RefreshHeader> refreshHeader_;
  std::shared_ptr<RefreshFooter> refreshFooter_;
  std::weak_ptr<ScrollViewDelegate> delegate_;
};

}  // namespace platform
