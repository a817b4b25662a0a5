#include "core/Timer.h"

#include <cmath>

namespace platform {

namespace {

Millis toMillis(double seconds) { return seconds <= 0 ? 0 : static_cast<Millis>(std::llround(seconds * 1000)); }

}  // namespace

Timer::Timer(double intervalSeconds, bool repeats, std::function<void()> fire)
    : intervalSeconds_(intervalSeconds), repeats_(repeats), fire_(std::move(fire)) {}

std::shared_ptr<Timer> Timer::scheduledTimer(double intervalSeconds, bool repeats, std::function<void()> fire) {
  auto timer = std::make_shared<Timer>(intervalSeconds, repeats, std::move(fire));
  Millis interval = toMillis(intervalSeconds);
  // A repeating timer needs a period; the phone takes 0.1 ms for anything smaller.
  if (repeats && interval <= 0) interval = 1;
  // The run loop's entry owns the timer; a one-shot entry drops it after firing.
  timer->id_ = RunLoop::main().schedule(
      interval,
      [timer] {
        auto keep = timer;
        if (!keep->repeats_) keep->id_.reset();
        if (keep->fire_) keep->fire_();
      },
      repeats ? interval : 0);
  return timer;
}

bool Timer::isValid() const { return id_ && RunLoop::main().isScheduled(*id_); }

void Timer::invalidate() {
  if (!id_) return;
  // The run loop's entry may be the last owner: keep this timer alive until the entry
  // is gone, so that it is destroyed outside the run loop's lock.
  auto keep = weak_from_this().lock();
  auto id = *id_;
  id_.reset();
  RunLoop::main().cancel(id);
}

std::optional<Millis> Timer::fireDate() const {
  if (!id_) return std::nullopt;
  return RunLoop::main().fireDate(*id_);
}

void Timer::setFireDate(Millis at) {
  if (id_) RunLoop::main().setFireDate(*id_, at);
}

void Timer::fire() {
  if (!isValid()) return;
  auto keep = shared_from_this();
  if (!repeats_) invalidate();
  if (fire_) fire_();
}

}  // namespace platform
