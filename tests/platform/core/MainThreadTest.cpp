#include "core/MainThread.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "core/RunLoop.h"

namespace platform {
namespace {

// The check aborts the process, so each death runs in a fresh child process; the
// thread-safe style starts that child anew instead of forking a threaded process.
class MainThreadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    RunLoop::main().reset(std::make_shared<VirtualClock>());
  }
  void TearDown() override { RunLoop::main().reset(std::make_shared<VirtualClock>()); }
};

void fromAnotherThread(const char* where) {
  std::thread([where] { assertOnMainThread(where); }).join();
}

TEST_F(MainThreadTest, PassesOnTheLoopThreadAndAbortsNamingThePlaceElsewhere) {
  assertOnMainThread("on the loop");
  EXPECT_DEBUG_DEATH(fromAnotherThread("Label::setText"), "Label::setText called off the user-interface thread");
}

TEST_F(MainThreadTest, TheLoopThreadIsTheOneThatLastResetTheLoop) {
  std::thread([] {
    RunLoop::main().reset(std::make_shared<VirtualClock>());
    assertOnMainThread("on the new loop thread");
  }).join();
  EXPECT_DEBUG_DEATH(assertOnMainThread("the old loop thread"), "the old loop thread called off");
}

}  // namespace
}  // namespace platform
