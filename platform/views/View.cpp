/*
 * A view tree. Each view owns its subviews through shared pointers and links up to its superview
 * by a raw pointer, and gesture recognisers link back to their view the same way; the destructor
 * clears those back links. Mutators assert the main thread, and animatable setters report the old
 * and new value before storing. Hit testing, visibility, touchability and coordinate conversion
 * walk the superview chain. Visible-text collection walks down the tree, clipping children to
 * ancestors that clip to bounds.
 */
#include "views/View.h"

#include <algorithm>
#include <limits>

#include "core/MainThread.h"
#include "views/GestureRecognizer.h"

namespace platform {

View::View(Rect frame) : frame_(frame) {}

View::~View() {
  assertOnMainThread("View::~View");
  cancelAnimationTimers();
  // Children may outlive this view through other owners, so their superview link is cleared rather
  // than left dangling.
  for (auto& child : subviews_) child->superview_ = nullptr;
  for (auto& recognizer : recognizers_) recognizer->view_ = nullptr;
}

void View::setFrame(const Rect& frame) {
  assertOnMainThread("View::setFrame");
  if (frame == frame_) return;
  // Reported while frame_ still holds the old value. Only a change of size, not of position, lays
  // out the subviews again.
  noteAnimatableChange("frame", frame_, frame);
  bool resized = frame.size != frame_.size;
  frame_ = frame;
  if (resized) layoutSubviews();
}

void View::setCenter(Point c) {
  // Keeps the size and moves the origin so the centre lands on c: a 100×40 frame centred at
  // (50,50) gets origin (0,30).
  setFrame({c.x - frame_.width() / 2, c.y - frame_.height() / 2, frame_.width(), frame_.height()});
}

void View::setTransform(const Transform& t) {
  assertOnMainThread("View::setTransform");
  noteAnimatableChange("transform", transform_, t);
  transform_ = t;
}

void View::setBackgroundColor(std::optional<Color> c) {
  assertOnMainThread("View::setBackgroundColor");
  noteAnimatableChange("backgroundColor", backgroundColor_.value_or(Color::clear()), c.value_or(Color::clear()));
  backgroundColor_ = c;
}

void View::setAlpha(double a) {
  assertOnMainThread("View::setAlpha");
  noteAnimatableChange("alpha", alpha_, a);
  alpha_ = a;
}

void View::addSubview(const std::shared_ptr<View>& view) { insertSubview(view, subviews_.size()); }

void View::insertSubview(const std::shared_ptr<View>& view, std::size_t index) {
  assertOnMainThread("View::insertSubview");
  // Refuses null, the view itself and any of its ancestors, since inserting an ancestor would
  // close a cycle.
  if (!view || view.get() == this || isDescendantOf(*view)) return;
  auto keep = view;  // removing it from its old superview may drop the last owner
  // Re-inserting under the same superview only reorders it, with no move notifications and no
  // resign. The view is erased before the index is clamped, so an index past the end appends.
  if (keep->superview_ == this) {
    subviews_.erase(std::find(subviews_.begin(), subviews_.end(), keep));
  } else {
    keep->willMoveToSuperview(this);
    keep->detachFromSuperview();
  }
  index = std::min(index, subviews_.size());
  subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(index), keep);
  keep->superview_ = this;
  keep->moveFirstResponderSlot(*topmost());
  keep->didMoveToSuperview();
}

void View::removeFromSuperview() {
  assertOnMainThread("View::removeFromSuperview");
  if (superview_ == nullptr) return;
  willMoveToSuperview(nullptr);
  detachFromSuperview();
}

void View::detachFromSuperview() {
  View* parent = superview_;
  if (parent == nullptr) return;
  // Holds this view alive while it is erased from its parent's list, which may drop the last other
  // owner.
  auto keep = shared_from_this();
  // A first responder inside the leaving subtree resigns while it is still in the tree.
  if (auto responder = currentFirstResponder(); responder && responder->isDescendantOf(*this)) {
    responder->resignFirstResponder();
  }
  auto& siblings = parent->subviews_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), keep), siblings.end());
  superview_ = nullptr;
  didMoveToSuperview();
}

void View::bringSubviewToFront(const std::shared_ptr<View>& view) {
  assertOnMainThread("View::bringSubviewToFront");
  auto it = std::find(subviews_.begin(), subviews_.end(), view);
  if (it == subviews_.end()) return;
  // The last subview is frontmost, since hitTest tries subviews from the back: bringing a to the
  // front turns [a, b, c] into [b, c, a].
  std::rotate(it, it + 1, subviews_.end());
}

void View::sendSubviewToBack(const std::shared_ptr<View>& view) {
  assertOnMainThread("View::sendSubviewToBack");
  auto it = std::find(subviews_.begin(), subviews_.end(), view);
  if (it == subviews_.end()) return;
  // Sending c to the back turns [a, b, c] into [c, a, b], keeping the others' order.
  std::rotate(subviews_.begin(), it, it + 1);
}

std::shared_ptr<View> View::viewWithTag(int tag) {
  // Depth-first, this view before its subviews; the first match wins.
  if (tag_ == tag) return shared_from_this();
  for (const auto& v : subviews_) {
    if (auto found = v->viewWithTag(tag)) return found;
  }
  return nullptr;
}

bool View::isDescendantOf(const View& ancestor) const {
  for (const View* v = this; v != nullptr; v = v->superview_) {
    if (v == &ancestor) return true;
  }
  return false;
}

bool View::pointInside(Point p) const { return bounds().contains(p); }

std::shared_ptr<View> View::hitTest(Point p) {
  // A hidden, nearly transparent (alpha under 0.01) or non-interactive view hits nothing, and
  // neither do its children. So a child lying outside its parent's bounds cannot be hit.
  if (hidden_ || alpha_ < 0.01 || !userInteractionEnabled_ || !pointInside(p)) return nullptr;
  for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
    const auto& child = *it;
    Rect cb = child->bounds();
    // Takes the point into the child's bounds space: subtract the child's frame origin and add its
    // bounds origin. p (30,20) with the child's frame at (10,10) and bounds origin (0,5) gives
    // (20,15).
    Point local{p.x - child->frame().x() + cb.x(), p.y - child->frame().y() + cb.y()};
    if (auto hit = child->hitTest(local)) return hit;
  }
  return shared_from_this();
}

bool View::isVisibleInHierarchy() const {
  for (const View* v = this; v != nullptr; v = v->superview_) {
    if (v->hidden_ || v->alpha_ < 0.01) return false;
  }
  return true;
}

bool View::canReceiveTouches() const {
  for (const View* v = this; v != nullptr; v = v->superview_) {
    if (v->hidden_ || v->alpha_ < 0.01 || !v->userInteractionEnabled_) return false;
  }
  return true;
}

View* View::topmost() {
  View* v = this;
  while (v->superview_ != nullptr) v = v->superview_;
  return v;
}

const View* View::topmost() const {
  const View* v = this;
  while (v->superview_ != nullptr) v = v->superview_;
  return v;
}

std::shared_ptr<View> View::rootView() { return topmost()->shared_from_this(); }

Point View::convertToRoot(Point p) const {
  // Each step maps from a view's bounds into its superview's bounds; the root's own frame is never
  // applied.
  for (const View* v = this; v->superview_ != nullptr; v = v->superview_) {
    Rect own = v->bounds();
    p = {p.x - own.x() + v->frame_.x(), p.y - own.y() + v->frame_.y()};
  }
  return p;
}

Rect View::convertToRoot(const Rect& r) const {
  Point o = convertToRoot(r.origin);
  return {o.x, o.y, r.width(), r.height()};
}

Point View::convertFromRoot(Point p) const {
  // Subtracting the root position of the origin inverts convertToRoot, which only translates.
  Point zero = convertToRoot(Point{0, 0});
  return {p.x - zero.x, p.y - zero.y};
}

std::shared_ptr<ViewController> View::enclosingViewController() const {
  for (const View* v = this; v != nullptr; v = v->superview_) {
    if (auto owner = v->viewController_.lock()) return owner;
  }
  return nullptr;
}

void View::forEachVisibleDescendant(const std::function<bool(View&, const Rect&)>& visit) {
  if (hidden_ || alpha_ < 0.01) return;
  Rect clip = convertToRoot(bounds());
  // Iterates a copy so that a visitor adding or removing views leaves the loop intact. This view
  // itself is not visited.
  for (const auto& child : std::vector<std::shared_ptr<View>>(subviews_)) child->visitVisible(clip, visit);
}

void View::visitVisible(const Rect& clip, const std::function<bool(View&, const Rect&)>& visit) {
  if (hidden_ || alpha_ < 0.01) return;
  Rect own = convertToRoot(bounds());
  bool descend = true;
  // A view outside the clip is not visited, but its children still are, as they may lie outside
  // it; a visitor returning false skips the children.
  if (own.intersects(clip)) descend = visit(*this, own);
  if (!descend) return;
  // Only clipsToBounds narrows the clip for descendants, and an empty clip ends the walk.
  Rect inner = clipsToBounds_ ? clip.intersection(own) : clip;
  if (inner.isEmpty()) return;
  for (const auto& child : std::vector<std::shared_ptr<View>>(subviews_)) child->visitVisible(inner, visit);
}

std::vector<std::string> View::visibleTexts() {
  std::vector<std::string> out;
  forEachVisibleDescendant([&](View& v, const Rect&) {
    if (auto text = v.visibleText(); text && !text->empty()) out.push_back(*text);
    // A view whose showsSubviewTexts is false keeps the texts below it out of the list.
    return v.showsSubviewTexts();
  });
  return out;
}

void View::addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer) {
  if (!recognizer) return;
  // A recogniser moves away from its old view; adding one twice to the same view changes nothing.
  if (auto old = recognizer->view(); old && old.get() != this) old->removeGestureRecognizer(recognizer);
  if (std::find(recognizers_.begin(), recognizers_.end(), recognizer) != recognizers_.end()) return;
  recognizers_.push_back(recognizer);
  recognizer->view_ = this;  // a plain link, so views may attach recognisers while they are built
}

void View::removeGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer) {
  auto it = std::find(recognizers_.begin(), recognizers_.end(), recognizer);
  if (it == recognizers_.end()) return;
  (*it)->view_ = nullptr;
  recognizers_.erase(it);
}

}  // namespace platform
