/*
 * Tests the main RunLoop, which is driven by a VirtualClock, together with two job runners.
 * RunLoop drains posted tasks before due timers. advance moves the clock and fires timers in
 * fire-date order, and observers run after each task or timer. SerialQueue runs jobs one at a time
 * in the order given; sync waits its turn but runs on the caller's thread and inline when nested.
 * TaskThreads runs jobs on a pool: stop drops queued jobs, while destruction runs them all.
 */
#include "core/RunLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/TaskQueues.h"

namespace platform {
namespace {

// RunLoop::main() is one shared instance, so SetUp resets it with a fresh VirtualClock before each
// test, and timers or time from an earlier test cannot leak in.
class RunLoopTest : public ::testing::Test {
 protected:
  void SetUp() override { loop.reset(clock); }
  std::shared_ptr<VirtualClock> clock = std::make_shared<VirtualClock>();
  RunLoop& loop = RunLoop::main();
};

// Even a zero-delay timer waits until every posted task has run.
TEST_F(RunLoopTest, PostedTasksRunInOrderBeforeTimers) {
  std::vector<int> order;
  loop.schedule(0, [&] { order.push_back(3); });
  loop.post([&] { order.push_back(1); });
  loop.post([&] { order.push_back(2); });
  loop.runUntilIdle();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(RunLoopTest, AdvanceFiresDueTimersInFireDateOrderAndMovesTheClock) {
  std::vector<std::pair<int, Millis>> fired;
  Millis start = clock->now();
  loop.schedule(300, [&] { fired.push_back({300, clock->now() - start}); });
  loop.schedule(100, [&] { fired.push_back({100, clock->now() - start}); });
  TimerId repeating = loop.schedule(150, [&] { fired.push_back({150, clock->now() - start}); }, 150);
  // By 299, the 100 timer has fired and the repeating one has fired at 150. Its next fire date of
  // 300 is still ahead, and the clock stops exactly at 299 rather than at the last fire date.
  loop.advance(299);
  EXPECT_EQ(fired, (std::vector<std::pair<int, Millis>>{{100, 100}, {150, 150}}));
  EXPECT_EQ(clock->now() - start, 299);
  loop.advance(1);
  EXPECT_EQ(fired.size(), 4u);  // the repeating timer at 300 and the one-shot at 300
  // Only one-shot timers are counted; the repeating one stays scheduled until it is cancelled.
  EXPECT_EQ(loop.pendingOneShotTimers(), 0u);
  loop.cancel(repeating);
  // Without the cancel, the repeating timer would fire every 150 ms through this 1000 ms advance.
  loop.advance(1000);
  EXPECT_EQ(fired.size(), 4u);
}

TEST_F(RunLoopTest, PausedTimerWaitsUntilItsFireDateIsMovedBack) {
  int fired = 0;
  TimerId t = loop.schedule(100, [&] { ++fired; }, 100);
  // A fire date far ahead pauses a repeating timer without cancelling it.
  loop.setFireDate(t, clock->now() + 1'000'000);
  loop.advance(5000);
  EXPECT_EQ(fired, 0);
  // Now due, it fires once during runUntilIdle, because the clock does not move and the next fire
  // date is 100 ms later.
  loop.setFireDate(t, clock->now());
  loop.runUntilIdle();
  EXPECT_EQ(fired, 1);
}

TEST_F(RunLoopTest, ATimerDuePastTheEndOfTimeNeverFiresAndOverflowsNothing) {
  int fired = 0;
  // now plus either delay exceeds the range of Millis, so the fire date must be held without
  // wrapping into the past. After a year of advance, both timers are still pending.
  loop.schedule(std::numeric_limits<Millis>::max(), [&] { ++fired; });
  loop.schedule(std::numeric_limits<Millis>::max() - 1, [&] { ++fired; });
  loop.advance(24LL * 3600 * 1000 * 365);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(loop.pendingOneShotTimers(), 2u);
}

TEST_F(RunLoopTest, RunUntilWaitsForPostsFromOtherThreads) {
  bool done = false;
  std::thread worker([this, &done] { loop.post([&done] { done = true; }); });
  // runUntil keeps running tasks posted from the worker thread and returns true once the predicate
  // holds, within the 5000 timeout.
  EXPECT_TRUE(loop.runUntil([&] { return done; }, 5000));
  worker.join();
}

TEST_F(RunLoopTest, RunUntilGivesUpAfterItsTimeout) {
  EXPECT_FALSE(loop.runUntil([] { return false; }, 20));
}

TEST_F(RunLoopTest, AnObserverSeesTheLoopAfterEachTaskAndTimerUntilRemoved) {
  std::vector<std::string> log;
  int shown = 0;
  // Trace: the two posts log "saw 1" and "saw 2", and the 100 timer logs "saw 3". The observer is
  // removed before the 200 timer runs, so shown reaches 4 without a log entry.
  auto id = loop.addObserver([&] { log.push_back("saw " + std::to_string(shown)); });
  loop.post([&] { shown = 1; });
  loop.post([&] { shown = 2; });
  loop.schedule(100, [&] { shown = 3; });
  loop.schedule(200, [&] { shown = 4; });
  loop.advance(150);
  loop.removeObserver(id);
  // Removing an id that is already gone does nothing.
  loop.removeObserver(id);
  loop.advance(100);
  // A toast shown by one timer and hidden by the next is seen in between.
  EXPECT_EQ(log, (std::vector<std::string>{"saw 1", "saw 2", "saw 3"}));
  EXPECT_EQ(shown, 4);
}

TEST(SerialQueue, RunsJobsOneAtATimeInOrderAndNestedSyncRunsInline) {
  SerialQueue queue;
  std::vector<int> order;
  for (int i = 0; i < 50; ++i) queue.async([&order, i] { order.push_back(i); });
  // The inner sync runs inline instead of waiting for the job that contains it. The outer sync
  // also waits for the 50 async jobs before it, so order is complete afterwards.
  int nested = queue.sync([&] { return queue.sync([] { return 7; }); });
  EXPECT_EQ(nested, 7);
  ASSERT_EQ(order.size(), 50u);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(order[i], i);
}

TEST(SerialQueue, ASyncJobOnAFreeQueueRunsOnTheCallersThread) {
  SerialQueue queue;
  std::thread::id ranOn;
  queue.sync([&] { ranOn = std::this_thread::get_id(); });
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

// Trace: sync waits for the slow job. The async given from inside the sync job runs only after
// that job ends, and the empty sync afterwards waits for it before order is read.
TEST(SerialQueue, ASyncJobWaitsForTheJobsGivenBeforeItAndJobsGivenMeanwhileWaitForIt) {
  SerialQueue queue;
  std::mutex mutex;
  std::vector<std::string> order;
  auto note = [&](std::string what) {
    std::lock_guard lock(mutex);
    order.push_back(std::move(what));
  };
  std::atomic<bool> slowBegun = false;
  queue.async([&] {
    slowBegun = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    note("slow job");
  });
  while (!slowBegun) std::this_thread::yield();
  queue.sync([&] {
    note("sync job");
    queue.async([&] { note("given meanwhile"); });
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    note("sync job ends");
  });
  queue.sync([] {});
  EXPECT_EQ(order, (std::vector<std::string>{"slow job", "sync job", "sync job ends", "given meanwhile"}));
}

TEST(SerialQueue, JobsFromManyThreadsNeverRunAtOnce) {
  SerialQueue queue;
  std::atomic<int> running = 0;
  std::atomic<int> mostAtOnce = 0;
  // Read through a sync job below, so the read is ordered after every job of the 4 × 500 = 2000,
  // half of them sync and half async.
  int done = 0;  // touched only by jobs of the queue
  auto job = [&] {
    int now = ++running;
    if (now > mostAtOnce) mostAtOnce = now;
    ++done;
    --running;
  };
  std::vector<std::thread> callers;
  for (int t = 0; t < 4; ++t) {
    callers.emplace_back([&] {
      for (int i = 0; i < 500; ++i) i % 2 ? queue.sync(job) : queue.async(job);
    });
  }
  for (auto& caller : callers) caller.join();
  EXPECT_EQ(queue.sync([&] { return done; }), 2000);
  // A value of 1 means no two jobs ever ran at once.
  EXPECT_EQ(mostAtOnce, 1);
}

// A job that counts when it runs and when it is destroyed, and on which thread.
struct Counted {
  std::shared_ptr<std::atomic<int>> ran;
  std::shared_ptr<std::atomic<int>> destroyedHere;
  std::thread::id here;
  // Counts a destruction only on the thread that made the job, which is the test thread here.
  ~Counted() {
    if (std::this_thread::get_id() == here) ++*destroyedHere;
  }
};

TEST(TaskThreads, StopLetsTheRunningJobEndDropsTheQueuedOnesAndRefusesMore) {
  TaskThreads threads(1);
  auto ran = std::make_shared<std::atomic<int>>(0);
  auto destroyedHere = std::make_shared<std::atomic<int>>(0);
  std::atomic<bool> started = false;
  std::atomic<bool> finished = false;
  threads.async([&] {
    started = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    finished = true;
  });
  auto counted = [&] {
    auto job = std::make_shared<Counted>();
    job->ran = ran;
    job->destroyedHere = destroyedHere;
    job->here = std::this_thread::get_id();
    return job;
  };
  // Each lambda holds the only shared_ptr to its Counted, so destroying the job destroys the
  // Counted.
  for (int i = 0; i < 3; ++i) threads.async([job = counted()] { ++*job->ran; });
  while (!started) std::this_thread::yield();
  // stop waits for the sleeping job, does not run the three queued jobs, and destroys them on this
  // thread, which gives the count of 3.
  threads.stop();
  EXPECT_TRUE(finished) << "stop returns once the running job has ended";
  EXPECT_EQ(*ran, 0);
  EXPECT_EQ(*destroyedHere, 3) << "the dropped jobs end on the stopping thread";

  // After stop, a new job is not run; it is destroyed at once on the calling thread, which makes
  // 4.
  threads.async([late = counted()] { ++*late->ran; });
  EXPECT_EQ(*ran, 0);
  EXPECT_EQ(*destroyedHere, 4);
  threads.stop();
}

// Unlike stop, destruction runs all 20 queued jobs before the destructor returns.
TEST(TaskThreads, DestroyingRunsEveryJobGivenBefore) {
  std::atomic<int> ran = 0;
  {
    TaskThreads threads(2);
    for (int i = 0; i < 20; ++i) threads.async([&ran] { ++ran; });
  }
  EXPECT_EQ(ran, 20);
}

}  // namespace
}  // namespace platform
