/*
 * Tests runInBackground: work runs on a background queue thread, and its result, even a move-only
 * one, reaches then on the main run loop thread. Then and everything it captures are destroyed on
 * that thread too. Work with no result gives a then with no parameter. An exception from work is
 * rethrown out of the loop's run in place of then. The shared queue reports idle only once every
 * job's work has returned, whether or not the loop has delivered the results.
 */
#include "core/InBackground.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace platform {
namespace {

class InBackgroundTest : public ::testing::Test {
 protected:
  // SetUp and TearDown both give the main loop a fresh virtual clock, so posted work or timers
  // from one test cannot reach another.
  void SetUp() override { loop.reset(std::make_shared<VirtualClock>()); }
  void TearDown() override { loop.reset(std::make_shared<VirtualClock>()); }

  RunLoop& loop = RunLoop::main();
};

// Notes on which thread it was let go, as a screen held by a callback would be.
struct HeldScreen {
  explicit HeldScreen(std::vector<bool>& releasedOnLoop) : releasedOnLoop(releasedOnLoop) {}
  // Records, when destroyed, whether that happened on the loop thread.
  ~HeldScreen() { releasedOnLoop.push_back(RunLoop::main().isLoopThread()); }
  std::vector<bool>& releasedOnLoop;
};

TEST_F(InBackgroundTest, WorkRunsOffTheLoopAndItsMoveOnlyResultReachesThenOnTheLoop) {
  const auto loopThread = std::this_thread::get_id();
  constexpr int kJobs = 8;
  // One element a job: std::vector<bool> packs bits, so jobs writing at once would race.
  std::vector<int> workOnLoop(kJobs, 1);
  std::vector<std::string> results;
  std::vector<bool> thenOnLoop;
  std::vector<bool> releasedOnLoop;
  for (int i = 0; i < kJobs; ++i) {
    auto screen = std::make_shared<HeldScreen>(releasedOnLoop);
    runInBackground(
        [i, &workOnLoop, loopThread] {
          // Stores 1 if the work ran on the loop thread and 0 otherwise; every job is expected to
          // store 0.
          workOnLoop[i] = std::this_thread::get_id() == loopThread ? 1 : 0;
          return std::make_unique<std::string>("rows " + std::to_string(i));
        },
        [screen = std::move(screen), &results, &thenOnLoop](std::unique_ptr<std::string> rows) {
          thenOnLoop.push_back(RunLoop::main().isLoopThread());
          results.push_back(*rows);
        });
  }
  EXPECT_TRUE(results.empty()) << "nothing comes back before the loop turns";
  // Waits on the releases rather than the results, so the checks below also cover where the
  // captures die.
  ASSERT_TRUE(loop.runUntil([&] { return releasedOnLoop.size() == kJobs; }));

  // Jobs may finish in any order, so both lists are sorted before comparing.
  std::sort(results.begin(), results.end());
  std::vector<std::string> expected;
  for (int i = 0; i < kJobs; ++i) expected.push_back("rows " + std::to_string(i));
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(results, expected);
  EXPECT_EQ(workOnLoop, std::vector<int>(kJobs, 0));
  EXPECT_EQ(thenOnLoop, std::vector<bool>(kJobs, true));
  EXPECT_EQ(releasedOnLoop, std::vector<bool>(kJobs, true)) << "what then holds is let go on the loop";
}

TEST_F(InBackgroundTest, WorkWithoutAResultGivesThenNothing) {
  bool worked = false;
  bool told = false;
  runInBackground([&worked] { worked = true; }, [&] { told = worked; });
  ASSERT_TRUE(loop.runUntil([&] { return told; }));
}

TEST_F(InBackgroundTest, AnExceptionFromWorkIsRethrownOnTheLoopInsteadOfThen) {
  bool thenRan = false;
  std::vector<bool> releasedOnLoop;
  auto screen = std::make_shared<HeldScreen>(releasedOnLoop);
  runInBackground([]() -> int { throw std::runtime_error("no photo library"); },
                  [&thenRan, screen = std::move(screen)](int) { thenRan = true; });
  try {
    // The predicate never holds, so only the rethrown exception ends the run before its 5000
    // limit.
    loop.runUntil([] { return false; }, 5000);
    FAIL() << "the loop should have rethrown";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "no photo library");
  }
  EXPECT_FALSE(thenRan);
  // Then never ran, yet its captured screen was still released on the loop.
  EXPECT_EQ(releasedOnLoop, std::vector<bool>{true});
}

// The test driver waits for this between tests, so that no job outlives its test.
TEST_F(InBackgroundTest, TheQueueIsIdleOnlyOnceEveryJobHasRunToItsEnd) {
  std::promise<void> letGo;
  // The first job blocks on this gate until letGo is set, so the queue cannot be idle before that.
  std::shared_future<void> gate = letGo.get_future().share();
  bool told = false;
  runInBackground([gate] { gate.wait(); }, [&told] { told = true; });
  runInBackground([] {}, [] {});
  // A zero timeout returns at once; the blocked job keeps the queue busy.
  EXPECT_FALSE(BackgroundQueue::shared().waitUntilIdle(std::chrono::milliseconds(0)));
  letGo.set_value();
  EXPECT_TRUE(BackgroundQueue::shared().waitUntilIdle(std::chrono::seconds(5)));
  EXPECT_FALSE(told) << "idle means the work is done, not that the loop has run its result";
  // The result reaches then only when the loop runs.
  ASSERT_TRUE(loop.runUntil([&] { return told; }));
}

}  // namespace
}  // namespace platform
