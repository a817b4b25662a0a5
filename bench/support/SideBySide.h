#pragma once
// Side-by-side timing for the benchmarks: two pieces of work, the app's and its floor,
// timed in one process round by round, the order alternating (A B, B A, ...), so that a
// busy machine slows both sides alike and the ratio of each round is fair. The result
// is the median of the rounds' ratios with its spread (quartiles and extremes), and
// each side's median time.
//
// A side's work runs `repeat` times a timing, chosen in untimed warm-up runs so that a
// timing lasts about 20 ms; `prepare`, when given, runs before each run, untimed.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace bench {

struct Side {
  std::string name;
  std::function<void()> run;
  std::function<void()> prepare = nullptr;  // untimed, before each run; may be empty
};

struct Spread {
  double median = 0;
  double low = 0, high = 0;          // the quartiles
  double least = 0, most = 0;        // the extremes
};

struct Comparison {
  Spread ratio;          // app time / floor time, per round
  double appSeconds = 0;    // a run's median time
  double floorSeconds = 0;
  int rounds = 0;
  std::size_t repeat = 0;
};

// Times `app` against `floor` over `rounds` rounds.
Comparison compare(const Side& app, const Side& floor, int rounds = 21);

// The spread of a list of figures (not empty).
Spread spreadOf(std::vector<double> figures);

// The seconds one run of `run` takes, over `rounds` runs, for work with no floor.
Spread timeAlone(const std::function<void()>& run, int rounds = 5);

// Prints one comparison as a line: its title, the median ratio and spread, each side's
// time, and the goal ("≤ 2") when one is given.
void print(const std::string& title, const Comparison& c, const std::string& goal = {});

// Prints a time with no floor: its median and spread.
void print(const std::string& title, const Spread& seconds);

// Prints how the time per item grows with the count: `perItem[i]` seconds an item at
// `counts[i]` items, each against the one before.
void printGrowth(const std::string& title, const std::vector<int>& counts, const std::vector<double>& perItem);

// The machine's load averages (1, 5, 15 minutes), as uptime shows them, for the report.
std::string machineLoad();

}  // namespace bench
