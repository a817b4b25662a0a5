#include "console/OwnWork.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <vector>

#include "controllers/Application.h"
#include "controllers/Window.h"
#include "core/RunLoop.h"
#include "core/TaskQueues.h"
#include "http/HttpTransport.h"
#include "kits/IMKit.h"

namespace platform {

namespace {

using std::chrono::milliseconds;

// How long one look at a busy thread blocks, so that a Ctrl-C is heard.
constexpr milliseconds kThreadStep{100};
// How far `settle` moves a virtual clock between looks at the requests out.
constexpr Millis kSettleStepMs = 100;

// A thread whose jobs are the app's own work.
struct JobThread {
  const char* job;  // one of its jobs, as a message names it
  bool (*waitIdle)(milliseconds limit);
};

constexpr JobThread kJobThreads[] = {
    {"a job on the background queue", [](milliseconds limit) { return BackgroundQueue::shared().waitUntilIdle(limit); }},
    {"a job on the chat kit's thread", [](milliseconds limit) { return IMKit::shared().waitForJobs(limit); }},
};

// The first of them with a job queued or running; none when all are idle.
const JobThread* busyThread() {
  for (const auto& thread : kJobThreads) {
    if (!thread.waitIdle(milliseconds(0))) return &thread;
  }
  return nullptr;
}

Millis toMillis(double seconds) { return static_cast<Millis>(std::llround(seconds * 1000)); }

// The latest end of the animations begun at `since` or later on `view` and inside it.
void latestEnd(const View& view, Millis since, std::optional<Millis>& end) {
  for (const auto& running : view.animations()) {
    const Animation& a = running.animation;
    if (running.startedAt < since || a.repeatsForever()) continue;
    const Millis ends = running.startedAt + toMillis(a.delay + a.activeDuration());
    end = std::max(end.value_or(ends), ends);
  }
  for (const auto& subview : view.subviews()) latestEnd(*subview, since, end);
}

std::optional<Millis> animationsEnd(Millis since) {
  auto window = Application::shared().keyWindow();
  if (!window) return std::nullopt;
  std::optional<Millis> end;
  latestEnd(*window, since, end);
  return end;
}

// "the request /a.do is still out", "the requests /a.do, /b.jpg (2) are still out".
std::string stillOut(const std::vector<std::string>& paths) {
  std::vector<std::pair<std::string, int>> counted;
  for (const auto& path : paths) {
    auto same = std::find_if(counted.begin(), counted.end(), [&](const auto& c) { return c.first == path; });
    if (same == counted.end()) {
      counted.emplace_back(path, 1);
    } else {
      ++same->second;
    }
  }
  std::string listed;
  for (const auto& [path, count] : counted) {
    listed += (listed.empty() ? "" : ", ") + path + (count > 1 ? " (" + std::to_string(count) + ")" : "");
  }
  return paths.size() == 1 ? "the request " + listed + " is still out" : "the requests " + listed + " are still out";
}

}  // namespace

std::string finishOwnWork(Millis since, const std::function<bool()>& stop) {
  auto& loop = RunLoop::main();
  const auto deadline = std::chrono::steady_clock::now() + milliseconds(kOwnWorkLimitMs);
  const Millis lastEnd = loop.now() + kOwnWorkLimitMs;
  auto stopped = [&] { return (stop && stop()) || std::chrono::steady_clock::now() >= deadline; };
  for (;;) {
    loop.runUntilIdle();
    // A job still running hands its result back to the loop before it counts as done.
    if (const JobThread* busy = busyThread()) {
      if (stopped()) return busy->job;
      busy->waitIdle(kThreadStep);
      continue;
    }
    // A job that ended after the loop went idle has posted its hand-back by now.
    if (loop.runOnce()) continue;
    const auto end = animationsEnd(since);
    if (!end || *end <= loop.now()) return {};
    if (loop.now() >= lastEnd || stopped()) return "an animation";
    const Millis until = std::min(*end, lastEnd);
    if (loop.clock().isVirtual()) {
      loop.advance(until - loop.now());
    } else {
      loop.runUntil([&] { return loop.now() >= until || (stop && stop()); }, until - loop.now());
    }
  }
}

std::string settleRequests(Millis limitMs, const std::function<bool()>& stop) {
  auto& loop = RunLoop::main();
  const Millis lastMoment = loop.now() + limitMs;
  const auto deadline = std::chrono::steady_clock::now() + milliseconds(limitMs);
  auto over = [&] {
    return (stop && stop()) || loop.now() >= lastMoment || std::chrono::steady_clock::now() >= deadline;
  };
  // Each round waits for the animations that began since the last one ended, so that
  // one that goes on for hours holds a single round.
  for (Millis since = loop.now();;) {
    const std::string going = finishOwnWork(since, stop);
    since = loop.now();
    const auto out = HttpTransport::requestsOut();
    if (out.empty() && going.empty()) return {};
    if (over()) return out.empty() ? going + " is still going" : stillOut(out);
    if (out.empty()) continue;
    const Millis step = std::min(kSettleStepMs, lastMoment - loop.now());
    if (loop.clock().isVirtual()) {
      loop.advance(step);
    } else {
      loop.runUntil([&] { return HttpTransport::requestsOut().empty() || (stop && stop()); }, step);
    }
  }
}

}  // namespace platform
