#include "console/OwnWork.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>

#include "controllers/Application.h"
#include "controllers/Window.h"
#include "core/RunLoop.h"
#include "core/TaskQueues.h"

namespace platform {

namespace {

// How long one look at the background queue blocks, so that a Ctrl-C is heard.
constexpr std::chrono::milliseconds kBackgroundStep{100};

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

}  // namespace

void finishOwnWork(Millis since, const std::function<bool()>& stop) {
  auto& loop = RunLoop::main();
  auto& background = BackgroundQueue::shared();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kOwnWorkLimitMs);
  const Millis lastEnd = loop.now() + kOwnWorkLimitMs;
  auto stopped = [&] { return (stop && stop()) || std::chrono::steady_clock::now() >= deadline; };
  for (;;) {
    loop.runUntilIdle();
    if (stopped()) return;
    // A job still running hands its result back to the loop before it counts as done.
    if (!background.waitUntilIdle(std::chrono::milliseconds(0))) {
      background.waitUntilIdle(kBackgroundStep);
      continue;
    }
    // A job that ended after the loop went idle has posted its hand-back by now.
    if (loop.runOnce()) continue;
    const auto end = animationsEnd(since);
    if (!end || *end <= loop.now() || loop.now() >= lastEnd) return;
    const Millis until = std::min(*end, lastEnd);
    if (loop.clock().isVirtual()) {
      loop.advance(until - loop.now());
    } else {
      loop.runUntil([&] { return loop.now() >= until || (stop && stop()); }, until - loop.now());
    }
  }
}

}  // namespace platform
