/*
 * Times pieces of work on the steady clock and reduces the timings to a median, quartiles and
 * extremes. compare first picks one repeat count from warm-up runs, then times app and floor round
 * by round, swapping which goes first on odd rounds, and takes the spread of the per-round ratios;
 * timeAlone times single runs with no floor. The printers write seconds in s, ms, us or ns and
 * flush after each line, and machineLoad reads /proc/loadavg.
 */
#include "support/SideBySide.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;

// A run's mean time over `repeat` runs; with a preparation, each run is timed alone.
double timeOf(const Side& side, std::size_t repeat) {
  Clock::duration total{};
  // With a preparation, each run gets its own pair of clock reads so prepare stays outside the
  // total; without one, a single pair covers all runs, which keeps the clock's own cost out of
  // very short runs.
  if (side.prepare) {
    for (std::size_t i = 0; i < repeat; ++i) {
      side.prepare();
      const auto start = Clock::now();
      side.run();
      total += Clock::now() - start;
    }
  } else {
    const auto start = Clock::now();
    for (std::size_t i = 0; i < repeat; ++i) side.run();
    total = Clock::now() - start;
  }
  // Mean per run; repeatFor never returns less than 1, and timeAlone passes 1.
  return std::chrono::duration<double>(total).count() / static_cast<double>(repeat);
}

// Enough runs a timing that the slower side's lasts about 20 ms, judged on a second run
// of each (the first warms caches and allocators).
std::size_t repeatFor(const Side& app, const Side& floor) {
  constexpr double kTiming = 0.02;
  // The first run of each side is discarded because it warms caches and allocators.
  timeOf(app, 1);
  timeOf(floor, 1);
  const double once = std::max(timeOf(app, 1), timeOf(floor, 1));
  if (once >= kTiming) return 1;
  // Example: once = 3 ms gives 0.02 / 0.003 = 6.67, truncated to 6, plus 1 = 7 runs, about 21 ms a
  // timing; the 1e-9 floor keeps a run too fast to register from dividing by zero.
  return static_cast<std::size_t>(kTiming / std::max(once, 1e-9)) + 1;
}

// Linear interpolation in a sorted, non-empty list: 5 figures at 0.25 give place 1.0, exactly
// sorted[1]; 4 figures at 0.5 give place 1.5, halfway between sorted[1] and sorted[2]; `above` is
// clamped so a fraction of 1 or a single figure stays in bounds.
double at(const std::vector<double>& sorted, double fraction) {
  const double place = fraction * static_cast<double>(sorted.size() - 1);
  const auto below = static_cast<std::size_t>(place);
  const std::size_t above = std::min(below + 1, sorted.size() - 1);
  return sorted[below] + (sorted[above] - sorted[below]) * (place - static_cast<double>(below));
}

// Picks the largest unit in which the value is at least 1, so 0.0042 prints "4.20 ms"; zero and
// negative values fall through to ns.
std::string timeText(double seconds) {
  char text[32];
  if (seconds >= 1) {
    std::snprintf(text, sizeof text, "%.2f s", seconds);
  } else if (seconds >= 1e-3) {
    std::snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
  } else if (seconds >= 1e-6) {
    std::snprintf(text, sizeof text, "%.1f us", seconds * 1e6);
  } else {
    std::snprintf(text, sizeof text, "%.1f ns", seconds * 1e9);
  }
  return text;
}

}  // namespace

Spread spreadOf(std::vector<double> figures) {
  std::sort(figures.begin(), figures.end());
  // Same order as Spread's fields: median, lower quartile, upper quartile, least, most; `figures`
  // is taken by value, so the caller's list is not reordered.
  return {at(figures, 0.5), at(figures, 0.25), at(figures, 0.75), figures.front(), figures.back()};
}

Spread timeAlone(const std::function<void()>& run, int rounds) {
  std::vector<double> seconds;
  // Each round is one cold run with no warm-up, so any first-run cost shows up in the spread's
  // `most`.
  for (int i = 0; i < rounds; ++i) seconds.push_back(timeOf({"", run, {}}, 1));
  return spreadOf(seconds);
}

Comparison compare(const Side& app, const Side& floor, int rounds) {
  Comparison out;
  out.rounds = rounds;
  // One repeat count serves both sides in every round, so each ratio compares equal numbers of
  // runs.
  out.repeat = repeatFor(app, floor);
  std::vector<double> ratios, appTimes, floorTimes;
  for (int round = 0; round < rounds; ++round) {
    double a = 0, f = 0;
    if (round % 2 == 0) {
      a = timeOf(app, out.repeat);
      f = timeOf(floor, out.repeat);
    } else {
      f = timeOf(floor, out.repeat);
      a = timeOf(app, out.repeat);
    }
    ratios.push_back(a / f);
    appTimes.push_back(a);
    floorTimes.push_back(f);
  }
  out.ratio = spreadOf(ratios);
  // Side times are medians taken separately from the ratios, so appSeconds / floorSeconds need not
  // equal ratio.median.
  out.appSeconds = spreadOf(appTimes).median;
  out.floorSeconds = spreadOf(floorTimes).median;
  return out;
}

void print(const std::string& title, const Comparison& c, const std::string& goal) {
  std::printf("%s: ratio %.3f (quartiles %.3f-%.3f, range %.3f-%.3f) over %d rounds of %zu; %s %s, floor %s%s%s\n",
              title.c_str(), c.ratio.median, c.ratio.low, c.ratio.high, c.ratio.least, c.ratio.most, c.rounds,
              c.repeat, "app", timeText(c.appSeconds).c_str(), timeText(c.floorSeconds).c_str(),
              goal.empty() ? "" : "; goal ", goal.c_str());
  std::fflush(stdout);
}

void print(const std::string& title, const Spread& seconds) {
  std::printf("%s: %s (quartiles %s-%s, range %s-%s)\n", title.c_str(), timeText(seconds.median).c_str(),
              timeText(seconds.low).c_str(), timeText(seconds.high).c_str(), timeText(seconds.least).c_str(),
              timeText(seconds.most).c_str());
  std::fflush(stdout);
}

void printGrowth(const std::string& title, const std::vector<int>& counts, const std::vector<double>& perItem) {
  std::string line = title + " per item:";
  for (std::size_t i = 0; i < counts.size(); ++i) {
    line += " " + timeText(perItem[i]) + " at " + std::to_string(counts[i]);
    // Each count's per-item time is set against the previous count's; the first has none. Example:
    // 2 us at 1000, then 3 us at 10000, prints "(x1.50)". perItem must be at least as long as
    // counts.
    if (i > 0) {
      char growth[32];
      std::snprintf(growth, sizeof growth, " (x%.2f)", perItem[i] / perItem[i - 1]);
      line += growth;
    }
    line += i + 1 < counts.size() ? "," : "";
  }
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

std::string machineLoad() {
  std::ifstream file("/proc/loadavg");
  double one = 0, five = 0, fifteen = 0;
  // When the file cannot be read, the stream fails and all three figures stay 0.
  file >> one >> five >> fifteen;
  char text[64];
  std::snprintf(text, sizeof text, "load average %.2f, %.2f, %.2f", one, five, fifteen);
  return text;
}

}  // namespace bench
