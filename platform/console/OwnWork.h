#pragma once
// The app's own work that follows a touch: what the run loop has to run, the jobs of
// the background queue and their hand-backs, and the animations the touch started. A
// console command that touches the screen returns once all of it is done, so that the
// next line reads what the touch led to (a choice made on the background queue, a
// list that closed), and never sooner than a person could see it.
//
// It never waits for a server's reply or for a timer beyond an animation's end: those
// are the `waitfor` command's. An animation that repeats without end is not waited for.
// On a virtual clock the clock moves to the end of the animations; on the real clock
// the loop runs until then. At most kOwnWorkLimitMs is waited, in real time for the
// background queue and on the loop's clock for animations.

#include <functional>

#include "core/Clock.h"

namespace platform {

inline constexpr Millis kOwnWorkLimitMs = 5000;

// Runs the loop until the work that followed a command begun at `since` (the loop's
// clock) is done, or the limit passes, or `stop` holds (a person's Ctrl-C).
void finishOwnWork(Millis since, const std::function<bool()>& stop);

}  // namespace platform
