#pragma once
// Time as the run loop sees it: milliseconds since 1970-01-01 UTC.
// The app runs on the real clock; tests run on a virtual clock that moves only
// when the test moves it, so nothing in a test ever sleeps.

#include <atomic>
#include <cstdint>

namespace platform {

using Millis = std::int64_t;

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since the Unix epoch.
  virtual Millis now() const = 0;
  // True when time moves only through advance(); the run loop then never waits for it.
  virtual bool isVirtual() const = 0;
};

class RealClock final : public Clock {
 public:
  Millis now() const override;
  bool isVirtual() const override { return false; }
};

class VirtualClock final : public Clock {
 public:
  // 2026-12-12 08:00:00 UTC unless the test picks another start.
  static constexpr Millis kDefaultStart = 1797062400000;

  explicit VirtualClock(Millis start = kDefaultStart) : now_(start) {}
  Millis now() const override { return now_.load(); }
  bool isVirtual() const override { return true; }
  // Only the run loop moves it, so that due timers fire in order on the way.
  void set(Millis t) { now_.store(t); }

 private:
  std::atomic<Millis> now_;
};

}  // namespace platform
