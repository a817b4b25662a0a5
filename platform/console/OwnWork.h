#pragma once
// The app's own work that follows a touch: what the run loop has to run, the jobs of
// the background queue and of the chat kit's thread and their hand-backs, and the
// animations the touch started. A console command that touches the screen returns once
// all of it is done, so that the next line reads what the touch led to (a choice made
// on the background queue, a conversation list read again on the kit's thread, a list
// that closed), and never sooner than a person could see it.
//
// It never waits for a server's reply, for the chat relay (its answers and polls are
// waited for on threads of their own, and count only once handed to the kit's thread)
// or for a timer beyond an animation's end: those are the `waitfor` and `settle`
// commands'. An animation that repeats without end is not waited for. On a virtual
// clock the clock moves to the end of the animations; on the real clock the loop runs
// until then. At most kOwnWorkLimitMs is waited, in real time for the threads' jobs and
// on the loop's clock for animations.

#include <functional>
#include <string>

#include "core/Clock.h"

namespace platform {

inline constexpr Millis kOwnWorkLimitMs = 5000;

// Runs the loop until the work that followed a command begun at `since` (the loop's
// clock) is done, or the limit passes, or `stop` holds (a person's Ctrl-C). Returns
// what was still going then ("a job on the background queue", "an animation"); empty
// when all of it was done.
std::string finishOwnWork(Millis since, const std::function<bool()>& stop);

// Runs the loop, letting time pass, until no request the app sent is still out
// (HttpTransport::requestsOut: a standing poll aside) and the own work that followed
// is done, at most `limitMs` on the loop's clock (and as long in real time for the
// threads' jobs), or until `stop` holds. Returns what was still out or going then, for
// a message ("/Class_getClassList.do"); empty once all was back.
std::string settleRequests(Millis limitMs, const std::function<bool()>& stop);

}  // namespace platform
