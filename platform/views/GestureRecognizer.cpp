#include "views/GestureRecognizer.h"

#include "views/View.h"

namespace platform {

bool GestureRecognizer::acceptsTouch(View& touched) {
  if (!enabled_ || view_.expired()) return false;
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
  return (mine && mine->shouldRecognizeSimultaneously(*this, other)) ||
         (theirs && theirs->shouldRecognizeSimultaneously(other, *this));
}

void GestureRecognizer::fire(GestureState state, Point location) {
  state_ = state;
  location_ = location;
  actions_.invoke(*this);
}

}  // namespace platform
