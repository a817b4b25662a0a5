// Taps and the first responder.
#include <vector>

#include "views/Control.h"
#include "views/GestureRecognizer.h"
#include "views/View.h"

namespace platform {

// Walks from the touched view up the superview chain, firing each tap recogniser with the right
// tap count that accepts the touch, may begin, and can recognise together with every one fired
// before it.
bool View::fireTapRecognizers(const std::shared_ptr<View>& hit, Point rootPoint, int taps, bool& cancelled) {
  bool touchedControl = dynamic_cast<Control*>(hit.get()) != nullptr;
  std::vector<std::shared_ptr<GestureRecognizer>> fired;
  for (auto v = hit; v; v = v->superview()) {
    // A single tap on a control stops the walk after the control's own recognisers.
    if (touchedControl && v != hit && taps == 1) break;
    // Iterates a copy because firing may add or remove recognisers.
    for (const auto& rec : std::vector<std::shared_ptr<GestureRecognizer>>(v->recognizers_)) {
      auto* tap = dynamic_cast<TapGestureRecognizer*>(rec.get());
      if (tap == nullptr || tap->numberOfTapsRequired() != taps) continue;
      if (!rec->acceptsTouch(*hit) || !rec->allowsBegin()) continue;
      bool together = true;
      for (const auto& other : fired) together = together && rec->allowsSimultaneousRecognition(*other);
      if (!together) continue;
      // Each recogniser gets the point in its own view's coordinates.
      rec->fire(GestureState::ended, v->convertFromRoot(rootPoint));
      fired.push_back(rec);
      cancelled = cancelled || rec->cancelsTouchesInView();
    }
  }
  return !fired.empty();
}

std::shared_ptr<View> View::deliverTap(Point p) {
  auto hit = hitTest(p);
  if (!hit) return nullptr;
  // Converted once so every view up the chain converts from the same root point.
  Point rootPoint = convertToRoot(p);
  bool cancelled = false;
  fireTapRecognizers(hit, rootPoint, 1, cancelled);
  if (cancelled) return hit;
  for (auto v = hit; v; v = v->superview()) {
    if (v->handleTap(v->convertFromRoot(rootPoint))) break;
  }
  return hit;
}

std::shared_ptr<View> View::deliverDoubleTap(Point p) {
  auto hit = hitTest(p);
  if (!hit) return nullptr;
  bool cancelled = false;
  // Any double-tap recogniser that fires takes the whole gesture; otherwise two single taps are
  // delivered and the second's touched view is returned.
  if (fireTapRecognizers(hit, convertToRoot(p), 2, cancelled)) return hit;
  deliverTap(p);
  return deliverTap(p);
}

bool View::isFirstResponder() const { return topmost()->firstResponder_.lock().get() == this; }

std::shared_ptr<View> View::currentFirstResponder() const { return topmost()->firstResponder_.lock(); }

bool View::becomeFirstResponder() {
  if (isFirstResponder()) return true;
  if (!canBecomeFirstResponder()) return false;
  auto current = currentFirstResponder();
  // The current responder gives up first without the root hearing, so the root gets one change
  // call below.
  if (current && !current->giveUpFirstResponder()) return false;
  bool took = shouldBecomeFirstResponder();
  if (took) {
    topmost()->firstResponder_ = weak_from_this();
    didBecomeFirstResponder();
  }
  // If this view declines after the old one resigned, the root still hears the old one going to
  // none.
  if (current || took) topmost()->firstResponderDidChange(current, took ? weak_from_this().lock() : nullptr);
  return took;
}

bool View::resignFirstResponder() {
  if (!isFirstResponder()) return true;
  if (!giveUpFirstResponder()) return false;
  topmost()->firstResponderDidChange(weak_from_this().lock(), nullptr);
  return true;
}

bool View::giveUpFirstResponder() {
  if (!shouldResignFirstResponder()) return false;
  // The slot is cleared before the hook, so isFirstResponder is false inside
  // didResignFirstResponder.
  topmost()->firstResponder_.reset();
  didResignFirstResponder();
  return true;
}

bool View::endEditing() {
  auto current = currentFirstResponder();
  // True with nothing to do when there is no first responder or it lies outside this subtree.
  if (!current || !current->isDescendantOf(*this)) return true;
  return current->resignFirstResponder();
}

// A subtree joining another tree brings its first responder along; when the new tree
// already has one, the newcomer gives way.
void View::moveFirstResponderSlot(View& newRoot) {
  auto moving = firstResponder_.lock();
  firstResponder_.reset();
  if (!moving) return;
  // When the new tree already has a first responder, the newcomer only hears that it resigned and
  // the new root is not told.
  if (newRoot.firstResponder_.expired()) {
    newRoot.firstResponder_ = moving;
    newRoot.firstResponderDidChange(nullptr, moving);
  } else {
    moving->didResignFirstResponder();
  }
}

}  // namespace platform
