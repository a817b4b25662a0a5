#include "views/View.h"

#include <algorithm>

namespace platform {

View::View(Rect frame) : frame_(frame) {}

View::~View() = default;

void View::setFrame(const Rect& frame) {
  bool resized = frame.size != frame_.size;
  frame_ = frame;
  if (resized) layoutSubviews();
}

void View::setCenter(Point c) {
  setFrame({c.x - frame_.width() / 2, c.y - frame_.height() / 2, frame_.width(), frame_.height()});
}

void View::addSubview(const std::shared_ptr<View>& view) { insertSubview(view, subviews_.size()); }

void View::insertSubview(const std::shared_ptr<View>& view, std::size_t index) {
  if (!view || view.get() == this) return;
  auto keep = view;  // removing it from its old superview may drop the last owner
  if (keep->superview().get() == this) {
    subviews_.erase(std::find(subviews_.begin(), subviews_.end(), keep));
  } else {
    keep->removeFromSuperview();
  }
  index = std::min(index, subviews_.size());
  subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(index), keep);
  keep->superview_ = weak_from_this();
  keep->didMoveToSuperview();
}

void View::removeFromSuperview() {
  auto parent = superview_.lock();
  if (!parent) return;
  auto keep = shared_from_this();
  auto& siblings = parent->subviews_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), keep), siblings.end());
  superview_.reset();
  didMoveToSuperview();
}

void View::bringSubviewToFront(const std::shared_ptr<View>& view) {
  auto it = std::find(subviews_.begin(), subviews_.end(), view);
  if (it == subviews_.end()) return;
  std::rotate(it, it + 1, subviews_.end());
}

void View::sendSubviewToBack(const std::shared_ptr<View>& view) {
  auto it = std::find(subviews_.begin(), subviews_.end(), view);
  if (it == subviews_.end()) return;
  std::rotate(subviews_.begin(), it, it + 1);
}

std::shared_ptr<View> View::viewWithTag(int tag) {
  if (tag_ == tag) return shared_from_this();
  for (const auto& v : subviews_) {
    if (auto found = v->viewWithTag(tag)) return found;
  }
  return nullptr;
}

bool View::isDescendantOf(const View& ancestor) const {
  for (auto v = superview(); v; v = v->superview()) {
    if (v.get() == &ancestor) return true;
  }
  return this == &ancestor;
}

bool View::pointInside(Point p) const { return bounds().contains(p); }

std::shared_ptr<View> View::hitTest(Point p) {
  if (hidden_ || alpha_ < 0.01 || !userInteractionEnabled_) return nullptr;
  if (!pointInside(p) && clipsToBounds_) return nullptr;
  Rect b = bounds();
  for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
    const auto& child = *it;
    Point local{p.x + b.x() - child->frame().x(), p.y + b.y() - child->frame().y()};
    if (auto hit = child->hitTest(local)) return hit;
  }
  return pointInside(p) ? shared_from_this() : nullptr;
}

bool View::isVisibleInHierarchy() const {
  for (const View* v = this; v != nullptr; v = v->superview_.lock().get()) {
    if (v->hidden_ || v->alpha_ < 0.01) return false;
  }
  return true;
}

std::shared_ptr<View> View::rootView() {
  auto v = shared_from_this();
  while (auto parent = v->superview()) v = parent;
  return v;
}

Point View::convertToRoot(Point p) const {
  const View* v = this;
  while (auto parent = v->superview_.lock()) {
    Rect pb = parent->bounds();
    p = {p.x + v->frame_.x() - pb.x(), p.y + v->frame_.y() - pb.y()};
    v = parent.get();
  }
  return p;
}

Rect View::convertToRoot(const Rect& r) const {
  Point o = convertToRoot(r.origin);
  return {o.x, o.y, r.width(), r.height()};
}

Point View::convertFromRoot(Point p) const {
  Point zero = convertToRoot(Point{0, 0});
  return {p.x - zero.x, p.y - zero.y};
}

}  // namespace platform
