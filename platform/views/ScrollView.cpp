#include "views/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "core/RunLoop.h"

namespace platform {

ScrollView::ScrollView(Rect frame) : View(frame) { setClipsToBounds(true); }

Rect ScrollView::bounds() const { return {offset_.x, offset_.y, frame().width(), frame().height()}; }

void ScrollView::setContentOffset(Point offset, bool animated) {
  if (offset == offset_) return;
  Rect before = bounds();
  offset_ = offset;
  noteAnimatableChange("bounds", before, bounds());
  if (auto d = scrollDelegate()) d->scrollViewDidScroll(*this);
  if (!animated) return;
  std::weak_ptr<View> weak = weak_from_this();
  RunLoop::main().schedule(kScrollAnimationMs, [weak] {
    auto self = std::static_pointer_cast<ScrollView>(weak.lock());
    if (!self) return;
    if (auto d = self->scrollDelegate()) d->scrollViewDidEndScrollingAnimation(*self);
  });
}

Point ScrollView::minimumOffset() const { return {-contentInset_.left, -contentInset_.top}; }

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
  auto keep = weak_from_this().lock();
  Point dragged = bounces_ ? toOffset : clamped(toOffset);
  dragging_ = true;
  if (auto d = scrollDelegate()) d->scrollViewWillBeginDragging(*this);
  setContentOffset(dragged);
  dragging_ = false;
  if (auto d = scrollDelegate()) d->scrollViewDidEndDragging(*this, decelerate);
  if (!decelerate) return true;
  decelerating_ = true;
  if (auto d = scrollDelegate()) d->scrollViewWillBeginDecelerating(*this);
  setContentOffset(restingOffset(dragged));
  decelerating_ = false;
  if (auto d = scrollDelegate()) d->scrollViewDidEndDecelerating(*this);
  return true;
}

}  // namespace platform
