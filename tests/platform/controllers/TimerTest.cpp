/*
 * Checks timers against the virtual main run loop. A repeating timer fires once per period and
 * holds still while paused. On resume it fires at once and then keeps its period, and it stays
 * inert once invalidated. A one-shot timer is released by the loop once it has fired, whether
 * early through fire or on time.
 */
#include "core/Timer.h"

#include <gtest/gtest.h>

#include "ControllerTestSupport.h"

namespace platform::testing {
namespace {

using TimerTest = ControllerTest;

TEST_F(TimerTest, RepeatingTimerPausesAndResumesThroughItsFireDate) {
  int fired = 0;
  std::weak_ptr<Timer> weak = Timer::scheduledTimer(3.0, true, [&] { ++fired; });
  ASSERT_TRUE(weak.lock()) << "the run loop keeps a scheduled timer";
  auto timer = weak.lock();
  Millis start = RunLoop::main().now();
  EXPECT_EQ(timer->fireDate(), start + 3000);
  // A period of 3.0 seconds is 3000 ms, so advancing 6000 ms gives exactly two fires.
  RunLoop::main().advance(6000);
  EXPECT_EQ(fired, 2);

  timer->pause();
  RunLoop::main().advance(60000);
  EXPECT_EQ(fired, 2);
  EXPECT_TRUE(timer->isValid());

  timer->resume();  // fires at once, then at its period again
  RunLoop::main().advance(0);
  EXPECT_EQ(fired, 3);
  RunLoop::main().advance(3000);
  EXPECT_EQ(fired, 4);

  timer->invalidate();
  EXPECT_FALSE(timer->isValid());
  EXPECT_EQ(timer->fireDate(), std::nullopt);
  // resume after invalidate does nothing: the fire count below stays at 4.
  timer->resume();
  RunLoop::main().advance(10000);
  EXPECT_EQ(fired, 4) << "an invalid timer stays still";
}

TEST_F(TimerTest, OneShotTimerIsInvalidOnceFiredAndThenReleased) {
  int fired = 0;
  std::weak_ptr<Timer> weak = Timer::scheduledTimer(0.5, false, [&] { ++fired; });
  weak.lock()->fire();
  EXPECT_EQ(fired, 1);
  EXPECT_TRUE(weak.expired()) << "fired early, the one-shot timer is done";

  weak = Timer::scheduledTimer(0.5, false, [&] { ++fired; });
  RunLoop::main().advance(500);
  EXPECT_EQ(fired, 2);
  EXPECT_TRUE(weak.expired());
  EXPECT_EQ(RunLoop::main().pendingOneShotTimers(), 0u);
}

}  // namespace
}  // namespace platform::testing
