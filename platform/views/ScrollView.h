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
};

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
  void setContentSize(Size s) { contentSize_ = s; }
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

  // Touches on the content stay in the scroll view.
  bool handleTap(Point) override { return true; }

 private:
  Point clamped(Point p) const;
  Point restingOffset(Point p) const;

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
  std::weak_ptr<ScrollViewDelegate> delegate_;
};

}  // namespace platform
