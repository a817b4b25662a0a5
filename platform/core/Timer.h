#pragma once
// A timer on the main run loop, in the phone's terms: scheduled with an interval in
// seconds, repeating or not. The run loop keeps a scheduled timer alive until it is
// invalidated (or, for a one-shot timer, has fired), whether or not the app keeps it.
// Pausing is moving the fire date far into the future; resuming is moving it back.
// The fire callback should hold its owner weakly: a timer held by its owner and holding
// the owner would keep both alive until invalidated.

#include <functional>
#include <memory>
#include <optional>

#include "core/RunLoop.h"

namespace platform {

class Timer : public std::enable_shared_from_this<Timer> {
 public:
  // 2200-01-01 UTC: far enough for a paused timer, near enough that a real-clock wait
  // until it stays within the steady clock's range.
  static constexpr Millis kDistantFuture = 7258118400000;

  // Fires `fire` after `intervalSeconds`, then every interval when `repeats`.
  static std::shared_ptr<Timer> scheduledTimer(double intervalSeconds, bool repeats, std::function<void()> fire);

  bool isValid() const;
  void invalidate();
  double timeInterval() const { return intervalSeconds_; }
  bool repeats() const { return repeats_; }
  // The next firing on the run loop's clock; none once invalid.
  std::optional<Millis> fireDate() const;
  // Moves the next firing; a repeating timer keeps its interval from there. Does
  // nothing to an invalid timer.
  void setFireDate(Millis at);
  // Fires now, out of schedule: a repeating timer keeps its schedule; a one-shot timer
  // is then invalid.
  void fire();

  // The app's pause and resume helpers build on setFireDate; these are their meanings.
  void pause() { setFireDate(kDistantFuture); }
  void resume() { setFireDate(RunLoop::main().now()); }

  // Use scheduledTimer().
  Timer(double intervalSeconds, bool repeats, std::function<void()> fire);

 private:
  double intervalSeconds_;
  bool repeats_;
  std::function<void()> fire_;
  std::optional<TimerId> id_;
};

}  // namespace platform
