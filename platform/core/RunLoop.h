#pragma once
// The user-interface thread's loop: tasks posted from any thread run in the order
// posted, then the timers that are due on the loop's clock. Every screen, request
// callback and timer runs here.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "core/Clock.h"

namespace platform {

using TimerId = std::uint64_t;

class RunLoop {
 public:
  // The one loop of the user-interface thread; never destroyed.
  static RunLoop& main();

  // Drops every task and timer, takes the clock and makes the calling thread the
  // loop's thread. The app calls it once at start; each test calls it in its set-up.
  void reset(std::shared_ptr<Clock> clock);

  // At the end of the process: destroys every posted task and timer on the calling
  // thread, and again those their destructors post, until none is left.
  void dropPending();

  Clock& clock() const { return *clock_; }
  std::shared_ptr<Clock> sharedClock() const { return clock_; }
  Millis now() const { return clock_->now(); }
  // Thread-safe.
  bool isLoopThread() const { return std::this_thread::get_id() == thread_.load(); }

  // Thread-safe.
  void post(std::function<void()> task);

  // A timer fires `delay` ms from now, then every `interval` ms when interval > 0.
  TimerId schedule(Millis delay, std::function<void()> fire, Millis interval = 0);
  // A one-shot timer that pendingOneShotTimers() leaves out: a scripted reply on its
  // way belongs to the network, not to what a test may leave behind.
  TimerId scheduleUnlisted(Millis delay, std::function<void()> fire);
  void cancel(TimerId id);
  bool isScheduled(TimerId id) const;
  std::optional<Millis> fireDate(TimerId id) const;
  // Moves a timer's next firing to an absolute time (pause sets a distant one).
  void setFireDate(TimerId id, Millis at);
  // Timers that fire once and are still waiting, for tests that check nothing is left behind.
  std::size_t pendingOneShotTimers() const;

  // Runs the posted tasks and the timers due now; true when anything ran.
  bool runOnce();
  // Runs until nothing is posted and no timer is due; never moves a virtual clock.
  void runUntilIdle();
  // Pumps the loop until `done` holds or `timeoutMs` of real time has passed,
  // waiting for posts from other threads in between. Returns `done()`.
  bool runUntil(const std::function<bool()>& done, Millis timeoutMs = 10000);
  // Virtual clock only: moves time forward by `ms`, firing due timers in order of
  // their fire dates and running posted tasks between them.
  void advance(Millis ms);
  // Real clock: runs until quit() is called.
  void run();
  void quit();

  // Calls `observer` on the loop's thread after each posted task and each timer that
  // the loop runs, until it is removed (the phone's run-loop observers): a console
  // notices through it what came and went while time passed. Observers stay across
  // reset(); removing an id twice, or one never given, does nothing.
  using ObserverId = std::uint64_t;
  ObserverId addObserver(std::function<void()> observer);
  void removeObserver(ObserverId id);

 private:
  struct Timer {
    Millis fireAt;
    Millis interval;
    std::shared_ptr<std::function<void()>> fire;
    bool listed = true;
  };

  TimerId addTimer(Millis delay, std::function<void()> fire, Millis interval, bool listed);
  bool runPosted();
  void notifyObservers();
  bool fireOneDueTimer(Millis upTo);
  std::optional<Millis> nextFireAt() const;

  std::shared_ptr<Clock> clock_ = std::make_shared<RealClock>();
  // Atomic: any thread may ask whether it is the loop's while reset() moves it.
  std::atomic<std::thread::id> thread_ = std::this_thread::get_id();
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> posted_;
  std::map<TimerId, Timer> timers_;
  TimerId nextId_ = 1;
  bool quit_ = false;
  // Touched on the loop's thread only.
  std::map<ObserverId, std::shared_ptr<std::function<void()>>> observers_;
  ObserverId nextObserverId_ = 1;
};

}  // namespace platform
