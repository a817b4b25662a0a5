/*
 * Runs posted tasks and timers on one thread: post appends to a deque and schedule adds a timer
 * under a rising id, each under one mutex and each waking the waiting thread. runOnce swaps out
 * the whole posted batch, runs it, then fires the timers due at that moment, earliest first; run,
 * runUntil and advance repeat it, waiting on the condition variable or stepping a virtual clock.
 * Run-loop observers are called after every task and every timer fired. reset installs the clock
 * timers are measured against and records the caller as the loop's thread.
 */
#include "core/RunLoop.h"

#include "core/NeverDestroyed.h"

#include <chrono>
#include <limits>
#include <utility>

namespace platform {

RunLoop& RunLoop::main() {
  static NeverDestroyed<RunLoop> loop;
  return loop.get();
}

void RunLoop::reset(std::shared_ptr<Clock> clock) {
  // Dropped tasks and timers are destroyed after the lock is released: their
  // destructors may reach the loop again (an object cancelling its own timer).
  std::deque<std::function<void()>> droppedTasks;
  std::map<TimerId, Timer> droppedTimers;
  std::shared_ptr<Clock> droppedClock;
  std::lock_guard lock(mutex_);
  droppedTasks.swap(posted_);
  droppedTimers.swap(timers_);
  droppedClock = std::exchange(clock_, std::move(clock));
  thread_.store(std::this_thread::get_id());
  quit_ = false;
}

void RunLoop::dropPending() {
  // Loops because a dropped task or timer, destroyed after the lock is released, may post or
  // schedule more; it returns only once both are empty at one look.
  for (;;) {
    std::deque<std::function<void()>> droppedTasks;
    std::map<TimerId, Timer> droppedTimers;
    {
      std::lock_guard lock(mutex_);
      if (posted_.empty() && timers_.empty()) return;
      droppedTasks.swap(posted_);
      droppedTimers.swap(timers_);
    }
  }
}

void RunLoop::post(std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    posted_.push_back(std::move(task));
  }
  wake_.notify_all();
}

TimerId RunLoop::schedule(Millis delay, std::function<void()> fire, Millis interval) {
  return addTimer(delay, std::move(fire), interval, true);
}

TimerId RunLoop::scheduleUnlisted(Millis delay, std::function<void()> fire) {
  return addTimer(delay, std::move(fire), 0, false);
}

TimerId RunLoop::addTimer(Millis delay, std::function<void()> fire, Millis interval, bool listed) {
  std::lock_guard lock(mutex_);
  TimerId id = nextId_++;
  // A delay past the end of time fires never rather than overflowing into the past.
  const Millis now = clock_->now();
  constexpr Millis kNever = std::numeric_limits<Millis>::max();
  // A delay of zero or less is due at once; with now at 1000, any delay above the maximum minus
  // 1000 pins fireAt at the maximum.
  const Millis fireAt = delay <= 0 ? now : (delay > kNever - now ? kNever : now + delay);
  timers_[id] = Timer{fireAt, interval,
                      std::make_shared<std::function<void()>>(std::move(fire)), listed};
  wake_.notify_all();
  return id;
}

void RunLoop::cancel(TimerId id) {
  std::shared_ptr<std::function<void()>> dropped;  // destroyed after the lock is released
  std::lock_guard lock(mutex_);
  auto it = timers_.find(id);
  if (it == timers_.end()) return;
  dropped = std::move(it->second.fire);
  timers_.erase(it);
}

bool RunLoop::isScheduled(TimerId id) const {
  std::lock_guard lock(mutex_);
  return timers_.count(id) != 0;
}

std::optional<Millis> RunLoop::fireDate(TimerId id) const {
  std::lock_guard lock(mutex_);
  auto it = timers_.find(id);
  if (it == timers_.end()) return std::nullopt;
  return it->second.fireAt;
}

void RunLoop::setFireDate(TimerId id, Millis at) {
  std::lock_guard lock(mutex_);
  auto it = timers_.find(id);
  if (it != timers_.end()) it->second.fireAt = at;
  wake_.notify_all();
}

std::size_t RunLoop::pendingOneShotTimers() const {
  std::lock_guard lock(mutex_);
  std::size_t n = 0;
  for (const auto& [id, t] : timers_) n += t.interval == 0 && t.listed ? 1 : 0;
  return n;
}

bool RunLoop::runPosted() {
  std::deque<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(posted_);
  }
  // Tasks posted while this batch runs wait for the next turn, so a task that posts itself cannot
  // keep this call going forever.
  for (auto& task : batch) {
    task();
    notifyObservers();
  }
  return !batch.empty();
}

bool RunLoop::fireOneDueTimer(Millis upTo) {
  std::shared_ptr<std::function<void()>> fire;
  {
    std::lock_guard lock(mutex_);
    auto due = timers_.end();
    for (auto it = timers_.begin(); it != timers_.end(); ++it) {
      if (it->second.fireAt <= upTo && (due == timers_.end() || it->second.fireAt < due->second.fireAt)) due = it;
    }
    if (due == timers_.end()) return false;
    fire = due->second.fire;
    if (due->second.interval > 0) {
      // A repeating timer steps on from its last due time, not from now, so one that fell behind
      // is still due.
      due->second.fireAt += due->second.interval;
    } else {
      timers_.erase(due);
    }
  }
  (*fire)();
  notifyObservers();
  return true;
}

RunLoop::ObserverId RunLoop::addObserver(std::function<void()> observer) {
  ObserverId id = nextObserverId_++;
  observers_[id] = std::make_shared<std::function<void()>>(std::move(observer));
  return id;
}

void RunLoop::removeObserver(ObserverId id) { observers_.erase(id); }

void RunLoop::notifyObservers() {
  if (observers_.empty()) return;
  // An observer may add or remove observers; those it removes are not called after.
  auto ids = observers_;
  // Iterates a copy whose shared_ptrs keep each callable alive while it runs, and checks the live
  // map so one removed earlier in this pass is skipped.
  for (const auto& [id, observer] : ids) {
    if (observers_.count(id) != 0) (*observer)();
  }
}

std::optional<Millis> RunLoop::nextFireAt() const {
  std::lock_guard lock(mutex_);
  std::optional<Millis> next;
  for (const auto& [id, t] : timers_) {
    if (!next || t.fireAt < *next) next = t.fireAt;
  }
  return next;
}

bool RunLoop::runOnce() {
  bool ran = runPosted();
  // Only the timers due at this moment; a repeating timer fires once per turn.
  Millis now = clock_->now();
  std::size_t budget;
  {
    std::lock_guard lock(mutex_);
    // Caps this turn at one firing per timer present at its start, so timers that keep adding due
    // timers cannot keep this turn going.
    budget = timers_.size();
  }
  while (budget-- > 0 && fireOneDueTimer(now)) ran = true;
  return ran;
}

void RunLoop::runUntilIdle() {
  while (runOnce()) {
  }
}

bool RunLoop::runUntil(const std::function<bool()>& done, Millis timeoutMs) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!done()) {
    if (runOnce()) continue;
    std::unique_lock lock(mutex_);
    if (!posted_.empty()) continue;
    auto wakeAt = deadline;
    if (!clock_->isVirtual()) {
      const auto now = std::chrono::steady_clock::now();
      for (const auto& [id, t] : timers_) {
        // Only a timer due before the deadline moves the wake: a far one is never converted.
        const auto untilFire = std::chrono::milliseconds(t.fireAt - clock_->now());
        // With a real clock, wakes at the nearest timer when it falls before the deadline; with a
        // virtual clock only the deadline or a notify wakes it, since virtual time does not pass
        // while waiting.
        if (untilFire < std::chrono::duration_cast<std::chrono::milliseconds>(wakeAt - now)) wakeAt = now + untilFire;
      }
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      // `done` may take locks of its own that are held while timers are added: never
      // ask it under the loop's lock.
      lock.unlock();
      return done();
    }
    wake_.wait_until(lock, wakeAt);
  }
  return true;
}

void RunLoop::advance(Millis ms) {
  auto* clock = dynamic_cast<VirtualClock*>(clock_.get());
  if (clock == nullptr) return;
  // Example: advance(100) from 0 with timers at 30 and 70 sets the clock to 30 and fires, runs to
  // idle, sets 70 and fires, then ends at 100; nothing happens on a real clock.
  Millis target = clock->now() + ms;
  for (;;) {
    runUntilIdle();
    auto next = nextFireAt();
    if (!next || *next > target) break;
    if (*next > clock->now()) clock->set(*next);
    fireOneDueTimer(clock->now());
  }
  clock->set(target);
  runUntilIdle();
}

void RunLoop::run() {
  for (;;) {
    runUntilIdle();
    std::unique_lock lock(mutex_);
    if (quit_) return;
    if (!posted_.empty()) continue;
    auto wakeAt = std::chrono::steady_clock::time_point::max();
    for (const auto& [id, t] : timers_) {
      auto at = std::chrono::steady_clock::now() + std::chrono::milliseconds(t.fireAt - clock_->now());
      if (at < wakeAt) wakeAt = at;
    }
    if (wakeAt == std::chrono::steady_clock::time_point::max()) {
      wake_.wait(lock);
    } else {
      wake_.wait_until(lock, wakeAt);
    }
  }
}

void RunLoop::quit() {
  {
    std::lock_guard lock(mutex_);
    // quit_ is set under the mutex that run holds while checking it before a wait, so this notify
    // cannot fall between the check and the wait.
    quit_ = true;
  }
  wake_.notify_all();
}

}  // namespace platform
