#pragma once
// A finger held down on a view tree, for long presses.
//
// Putting the finger down hit-tests the tree at the point; each enabled long-press
// recogniser of the touched view and its ancestors that sees the touch waits for its
// minimum duration on the run loop's clock, then (when its delegate lets it begin, and
// it may recognise together with those that began before it) begins. Lifting the
// finger ends those that began; when none began, the press was a tap (View::deliverTap
// at the same point). A press that goes without being lifted is cancelled: whatever
// began is cancelled, and the waiting stops.

#include <memory>
#include <optional>

#include "core/Clock.h"
#include "views/Geometry.h"

namespace platform {

class View;

class Press {
 public:
  // `p` is in `root`'s own coordinates (usually the window's).
  Press(View& root, Point p);
  ~Press();
  Press(const Press&) = delete;
  Press& operator=(const Press&) = delete;

  // The view under the finger; none when nothing there takes touches.
  std::shared_ptr<View> touched() const;
  // The longest minimum duration among the recognisers waiting for this press; none
  // when no long-press recogniser sees it.
  std::optional<Millis> longestWait() const;
  // Lifts the finger (once); true when a long press was recognised.
  bool lift();

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace platform
