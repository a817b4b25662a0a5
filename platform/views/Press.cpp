/*
 * Tracks one press. Construction hit-tests the tree and collects long-press recognisers with their
 * points, each given its own run-loop timer. Each timer calls recognize unless the press was
 * lifted, and lift or the destructor stops the waiting and ends or cancels whatever began.
 */
#include "views/Press.h"

#include <algorithm>
#include <vector>

#include "core/RunLoop.h"
#include "views/GestureRecognizer.h"
#include "views/View.h"

namespace platform {

struct Press::State {
  struct Waiting {
    std::shared_ptr<LongPressGestureRecognizer> recognizer;
    TimerId timer = 0;
    Point location;  // in the recogniser's view
  };
  std::weak_ptr<View> root;
  Point point;
  std::shared_ptr<View> touched;
  std::vector<Waiting> waiting;
  std::vector<Waiting> began;
  bool lifted = false;

  void recognize(std::size_t index) {
    Waiting w = waiting[index];
    if (!w.recognizer->allowsBegin()) return;
    // Recognisers that began earlier, in timer order, may each veto this one; a single refusal
    // keeps it from beginning.
    for (const auto& other : began) {
      if (!w.recognizer->allowsSimultaneousRecognition(*other.recognizer)) return;
    }
    began.push_back(w);
    w.recognizer->fire(GestureState::began, w.location);
  }

  void stopWaiting() {
    for (const auto& w : waiting) RunLoop::main().cancel(w.timer);
    waiting.clear();
  }
};

Press::Press(View& root, Point p) : state_(std::make_shared<State>()) {
  state_->root = root.weak_from_this();
  state_->point = p;
  state_->touched = root.hitTest(p);
  if (!state_->touched) return;
  Point rootPoint = root.convertToRoot(p);
  // Walks innermost first, so waiting lists the touched view's recognisers before its ancestors'.
  // The point is converted through the root so each recogniser gets it in its own view.
  for (auto v = state_->touched; v; v = v->superview()) {
    for (const auto& rec : v->gestureRecognizers()) {
      auto longPress = std::dynamic_pointer_cast<LongPressGestureRecognizer>(rec);
      if (!longPress || !longPress->acceptsTouch(*state_->touched)) continue;
      state_->waiting.push_back({longPress, 0, v->convertFromRoot(rootPoint)});
    }
  }
  std::weak_ptr<State> weak = state_;
  // Timers are scheduled only once waiting is complete, so index i stays valid. The weak state
  // pointer lets a timer that fires after the press is gone do nothing.
  for (std::size_t i = 0; i < state_->waiting.size(); ++i) {
    state_->waiting[i].timer = RunLoop::main().schedule(state_->waiting[i].recognizer->minimumPressMillis(), [weak, i] {
      if (auto state = weak.lock(); state && !state->lifted) state->recognize(i);
    });
  }
}

Press::~Press() {
  if (state_->lifted) return;
  state_->lifted = true;
  state_->stopWaiting();
  for (const auto& w : state_->began) w.recognizer->fire(GestureState::cancelled, w.location);
}

std::shared_ptr<View> Press::touched() const { return state_->touched; }

std::optional<Millis> Press::longestWait() const {
  std::optional<Millis> longest;
  for (const auto& w : state_->waiting) longest = std::max(longest.value_or(0), w.recognizer->minimumPressMillis());
  return longest;
}

bool Press::lift() {
  // A second lift fires nothing again and only reports whether a long press began.
  if (state_->lifted) return !state_->began.empty();
  state_->lifted = true;
  state_->stopWaiting();
  if (state_->began.empty()) {
    if (auto root = state_->root.lock()) root->deliverTap(state_->point);
    return false;
  }
  for (const auto& w : state_->began) w.recognizer->fire(GestureState::ended, w.location);
  return true;
}

}  // namespace platform
