/*
 * Scrolls by making the content offset the bounds origin, and every offset change goes through
 * setContentOffset, which tells the subclass hook, then the refresh decorations, then the
 * delegate. A swipe calls setContentOffset once for the drag and once for the rest, with dragging_
 * or decelerating_ raised around each call. Every zoom goes through applyZoom, which rescales the
 * zooming view, resizes the content and keeps the visible middle where it was. The animated calls
 * only delay their end report on the main run loop, holding weak pointers so a view that is gone
 * by then is skipped.
 */
#include "views/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "core/RunLoop.h"
#include "views/PullToRefresh.h"

namespace platform {

ScrollView::ScrollView(Rect frame) : View(frame) { setClipsToBounds(true); }

Rect ScrollView::bounds() const { return {offset_.x, offset_.y, frame().width(), frame().height()}; }

void ScrollView::setContentOffset(Point offset, bool animated) {
  // Exact equality returns early, so an unchanged offset reports nothing, not even an animation
  // end.
  if (offset == offset_) return;
  Rect before = bounds();
  offset_ = offset;
  noteAnimatableChange("bounds", before, bounds());
  // The subclass hook runs first (a table re-tiles its cells there), so the decorations and the
  // delegate see the updated cells.
  contentOffsetDidChange();
  if (refreshHeader_) refreshHeader_->scrollViewDidMove(*this);
  if (refreshFooter_) refreshFooter_->scrollViewDidMove(*this);
  if (auto d = scrollDelegate()) d->scrollViewDidScroll(*this);
  if (!animated) return;
  // Held weakly so the scheduled report does not keep the view alive; weak_from_this yields a
  // View, hence the static_pointer_cast inside.
  std::weak_ptr<View> weak = weak_from_this();
  RunLoop::main().schedule(kScrollAnimationMs, [weak] {
    auto self = std::static_pointer_cast<ScrollView>(weak.lock());
    if (!self) return;
    if (auto d = self->scrollDelegate()) d->scrollViewDidEndScrollingAnimation(*self);
  });
}

void ScrollView::setContentSize(Size s) {
  contentSize_ = s;
  // Decorations hang off the content's ends, so a new size re-places them.
  placeRefreshDecorations();
}

void ScrollView::placeRefreshDecorations() {
  if (refreshHeader_) refreshHeader_->place(*this);
  if (refreshFooter_) refreshFooter_->place(*this);
}

void ScrollView::setRefreshHeader(std::shared_ptr<RefreshHeader> header) {
  if (refreshHeader_) refreshHeader_->removeFromSuperview();
  refreshHeader_ = std::move(header);
  if (!refreshHeader_) return;
  addSubview(refreshHeader_);
  refreshHeader_->place(*this);
}

void ScrollView::setRefreshFooter(std::shared_ptr<RefreshFooter> footer) {
  if (refreshFooter_) refreshFooter_->removeFromSuperview();
  refreshFooter_ = std::move(footer);
  if (!refreshFooter_) return;
  addSubview(refreshFooter_);
  refreshFooter_->place(*this);
}

// Insets extend the range past the content's start, e.g. a top inset of 64 allows y = -64.
Point ScrollView::minimumOffset() const { return {-contentInset_.left, -contentInset_.top}; }

// Example: content height 1000, bottom inset 0 and frame height 600 give a maximum y of 400;
// content 300 high gives -300, and the max with the minimum collapses the range to the minimum.
Point ScrollView::maximumOffset() const {
  Point min = minimumOffset();
  return {std::max(min.x, contentSize_.width + contentInset_.right - frame().width()),
          std::max(min.y, contentSize_.height + contentInset_.bottom - frame().height())};
}

Point ScrollView::clamped(Point p) const {
  Point lo = minimumOffset();
  Point hi = maximumOffset();
  return {std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y)};
}

// Paging rounds to the nearest multiple of the view's size, e.g. width 320 and x 500: 500/320 =
// 1.5625 rounds to 2, so x = 640 before clamping; a zero dimension is skipped to avoid dividing by
// zero.
Point ScrollView::restingOffset(Point p) const {
  if (paging_) {
    double w = frame().width();
    double h = frame().height();
    if (w > 0) p.x = std::round(p.x / w) * w;
    if (h > 0) p.y = std::round(p.y / h) * h;
  }
  return clamped(p);
}

bool ScrollView::simulateSwipe(Point toOffset, bool decelerate) {
  if (!scrollEnabled_ || !canReceiveTouches()) return false;
  // A strong reference keeps the view alive if a delegate callback drops the last owner mid-swipe.
  auto keep = weak_from_this().lock();
  // With bouncing, the drag may go past the range, which is what lets a drag end far enough past
  // an end to start refreshing.
  Point dragged = bounces_ ? toOffset : clamped(toOffset);
  dragging_ = true;
  if (auto d = scrollDelegate()) d->scrollViewWillBeginDragging(*this);
  setContentOffset(dragged);
  dragging_ = false;
  // Local copies keep each decoration alive through its own callback even if it gets replaced
  // there.
  if (auto header = refreshHeader_) header->scrollViewDidEndDragging();
  if (auto footer = refreshFooter_) footer->scrollViewDidEndDragging();
  if (auto d = scrollDelegate()) d->scrollViewDidEndDragging(*this, decelerate);
  if (!decelerate) return true;
  decelerating_ = true;
  if (auto d = scrollDelegate()) d->scrollViewWillBeginDecelerating(*this);
  // When the resting offset equals the dragged one, setContentOffset returns early and no second
  // didScroll fires.
  setContentOffset(restingOffset(dragged));
  decelerating_ = false;
  if (auto d = scrollDelegate()) d->scrollViewDidEndDecelerating(*this);
  return true;
}

std::shared_ptr<View> ScrollView::zoomingView() {
  auto d = scrollDelegate();
  if (!d || maximumZoomScale_ <= minimumZoomScale_) return nullptr;
  return d->viewForZoomingInScrollView(*this);
}

std::shared_ptr<View> ScrollView::applyZoom(double scale) {
  auto view = zoomingView();
  if (!view) return nullptr;
  // Example: limits 1 to 4 and a request of 6 give s = 4.
  double s = std::clamp(scale, minimumZoomScale_, maximumZoomScale_);
  if (s == zoomScale_) return view;
  // The frame is already drawn at the old scale, so it is scaled by the ratio: going from 2 to 3
  // multiplies it by 1.5.
  double ratio = s / zoomScale_;
  zoomScale_ = s;
  view->setTransform(Transform::scale(s, s));
  Rect f = view->frame();
  // The origin is multiplied as well, so the frame grows from the content's origin rather than
  // from its own corner.
  view->setFrame({f.x() * ratio, f.y() * ratio, f.width() * ratio, f.height() * ratio});
  setContentSize(view->frame().size);
  double halfW = frame().width() / 2;
  double halfH = frame().height() / 2;
  // The point at the visible middle (offset plus half the view) scales by the ratio, then half the
  // view is taken back off: width 200, offset 0, ratio 2 gives (0 + 100) * 2 - 100 = 100.
  setContentOffset(clamped({(offset_.x + halfW) * ratio - halfW, (offset_.y + halfH) * ratio - halfH}));
  if (auto d = scrollDelegate()) d->scrollViewDidZoom(*this);
  return view;
}

void ScrollView::setZoomScale(double scale, bool animated) {
  double before = zoomScale_;
  auto view = applyZoom(scale);
  // Comparing with the scale from before the call means a clamped or unchanged scale schedules no
  // end report.
  if (!view || !animated || zoomScale_ == before) return;
  std::weak_ptr<View> weakSelf = weak_from_this();
  std::weak_ptr<View> weakView = view;
  RunLoop::main().schedule(kScrollAnimationMs, [weakSelf, weakView] {
    auto self = std::static_pointer_cast<ScrollView>(weakSelf.lock());
    auto zoomed = weakView.lock();
    if (!self || !zoomed) return;
    // The scale reported is the one current when the timer fires.
    if (auto d = self->scrollDelegate()) d->scrollViewDidEndZooming(*self, *zoomed, self->zoomScale_);
  });
}

void ScrollView::zoomToRect(const Rect& rect, bool animated) {
  // The negated comparisons also reject NaN sizes.
  if (!zoomingView() || !(rect.width() > 0) || !(rect.height() > 0)) return;
  // The smaller ratio makes the whole rect fit: view 300x600 and rect 100x100 give min(3, 6) = 3,
  // which setZoomScale then clamps.
  setZoomScale(std::min(frame().width() / rect.width(), frame().height() / rect.height()), animated);
  const Rect zoomed = zoomingView()->frame();
  // Uses the clamped scale actually applied, not the requested one.
  const double scale = zoomScale_;
  setContentOffset(clamped({zoomed.x() + (rect.x() + rect.width() / 2) * scale - frame().width() / 2,
                            zoomed.y() + (rect.y() + rect.height() / 2) * scale - frame().height() / 2}));
}

bool ScrollView::simulatePinch(double factor) {
  // Unlike simulateSwipe, this does not check scrollEnabled_; a non-positive or NaN factor is
  // refused.
  if (!canReceiveTouches() || !(factor > 0)) return false;
  auto keep = weak_from_this().lock();
  auto view = applyZoom(zoomScale_ * factor);
  if (!view) return false;
  // Reported even when the scale was already at its limit, because applyZoom still returns the
  // view then.
  if (auto d = scrollDelegate()) d->scrollViewDidEndZooming(*this, *view, zoomScale_);
  return true;
}

}  // namespace platform
