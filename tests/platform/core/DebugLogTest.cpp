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
// line may reach a capture after it is gone. A fault shows as a use after free under
// AddressSanitizer, or as a crash.
TEST(DebugLogTest, CapturesComeAndGoWhileAnotherThreadLogs) {
  std::atomic<bool> stop{false};
  std::thread logger([&] {
    while (!stop.load()) debugLog("a line from another thread, long enough to live on the heap");
  });
  for (int round = 0; round < 30000; ++round) {
    LogCapture capture;
    debugLog("a line from this thread");
    EXPECT_TRUE(capture.contains("this thread"));
  }
  stop.store(true);
  logger.join();
}

}  // namespace
}  // namespace platform
