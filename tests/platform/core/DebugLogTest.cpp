#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>
#include <thread>

#include "core/DebugLog.h"

namespace platform {
namespace {

TEST(DebugLogTest, ACaptureKeepsItsLinesInOrderAndStopsWhenItGoes) {
  std::optional<LogCapture> capture;
  capture.emplace();
  debugLog("first");
  debugLog("second");
  EXPECT_EQ(capture->lines(), (std::vector<std::string>{"first", "second"}));
  EXPECT_TRUE(capture->contains("eco"));
  EXPECT_FALSE(capture->contains("third"));
  capture.reset();

  LogCapture next;
  EXPECT_TRUE(next.lines().empty()) << "a new capture starts empty";
}

// Another thread logs without pause while captures are made and destroyed here: no
// line may reach a capture after it is gone.
TEST(DebugLogTest, CapturesComeAndGoWhileAnotherThreadLogs) {
  std::atomic<bool> stop{false};
  std::atomic<long> logged{0};
  std::thread logger([&] {
    while (!stop.load()) {
      debugLog("a line from another thread, long enough to live on the heap");
      logged.fetch_add(1);
    }
  });
  for (int round = 0; round < 2000; ++round) {
    LogCapture capture;
    // Each capture sees at least one line from the other thread before it goes.
    for (long seen = logged.load(); logged.load() < seen + 2;) std::this_thread::yield();
    EXPECT_TRUE(capture.contains("another thread"));
  }
  stop.store(true);
  logger.join();
  EXPECT_GT(logged.load(), 0);
}

}  // namespace
}  // namespace platform
