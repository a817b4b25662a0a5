/*
 * Answers a recogniser's questions by asking its weakly held delegate, using the default answer
 * when there is none. Firing records the state and location and then runs the actions.
 */
#include "views/GestureRecognizer.h"

#include <algorithm>
#include <cmath>

#include "views/View.h"

namespace platform {

// view_ is a raw pointer; locking through weak_from_this yields null when no shared_ptr owns the
// view.
std::shared_ptr<View> GestureRecognizer::view() const { return view_ ? view_->weak_from_this().lock() : nullptr; }

bool GestureRecognizer::acceptsTouch(View& touched) {
  if (!enabled_ || view_ == nullptr) return false;
  auto d = delegate();
  return !d || d->shouldReceiveTouch(*this, touched);
}

bool GestureRecognizer::allowsBegin() {
  auto d = delegate();
  return !d || d->shouldBegin(*this);
}

bool GestureRecognizer::allowsSimultaneousRecognition(GestureRecognizer& other) {
  auto mine = delegate();
  auto theirs = other.delegate();
  // Either recogniser's delegate can allow simultaneous recognition; it is refused only when
  // neither allows it.
  return (mine && mine->shouldRecognizeSimultaneously(*this, other)) ||
         (theirs && theirs->shouldRecognizeSimultaneously(other, *this));
}

void GestureRecognizer::fire(GestureState state, Point location) {
  state_ = state;
  location_ = location;
  actions_.invoke(*this);
}

Millis LongPressGestureRecognizer::minimumPressMillis() const {
  // Negative durations become 0; 0.5 seconds gives 500.
  return static_cast<Millis>(std::llround(std::max(0.0, minimumPressDuration_) * 1000));
}

}  // namespace platform
