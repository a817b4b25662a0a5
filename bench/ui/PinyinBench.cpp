// Contact-list sections of a large school's names, against a plain sort of the same
// names: the goal is at most three times the plain sort.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "ui/ChineseString.h"

namespace {

// 10,000 names: mostly two- and three-character Chinese names, some Latin names in any
// case, and a few with digits, spaces or symbols.
std::vector<std::string> schoolNames() {
  const std::vector<std::string> surnames = {"王", "李", "张", "刘", "陈", "杨", "黄", "赵", "吴", "周",
                                             "徐", "孙", "马", "朱", "胡", "郭", "何", "林", "欧阳", "司马"};
  const std::vector<std::string> given = {"晨", "洋", "雪", "明", "华", "伟", "芳", "娜", "静", "丽",
                                          "强", "磊", "军", "敏", "杰", "涛", "超", "秀", "霞", "鹏"};
  const std::vector<std::string> latin = {"Tom", "amy", "JACK", "Lucy", "bob", "Emma", "olivia", "Noah"};
  std::mt19937 random(2024);
  std::vector<std::string> names;
  names.reserve(10000);
  for (int i = 0; i < 10000; ++i) {
    const unsigned kind = random() % 10;
    std::string name;
    if (kind < 7) {
      name = surnames[random() % surnames.size()];
      for (unsigned n = 1 + random() % 2; n > 0; --n) name += given[random() % given.size()];
    } else if (kind < 9) {
      name = latin[random() % latin.size()];
    } else {
      name = latin[random() % latin.size()] + " " + std::to_string(random() % 100);
    }
    names.push_back(std::move(name));
  }
  return names;
}

void BM_IndexAndSections(benchmark::State& state) {
  const auto names = schoolNames();
  for (auto _ : state) {
    auto index = ChineseString::IndexArray(names);
    auto sections = ChineseString::LetterSortArray(names);
    benchmark::DoNotOptimize(index.data());
    benchmark::DoNotOptimize(sections.data());
  }
}
BENCHMARK(BM_IndexAndSections)->Unit(benchmark::kMicrosecond);

void BM_PlainSort(benchmark::State& state) {
  const auto names = schoolNames();
  for (auto _ : state) {
    auto sorted = names;
    std::sort(sorted.begin(), sorted.end());
    benchmark::DoNotOptimize(sorted.data());
  }
}
BENCHMARK(BM_PlainSort)->Unit(benchmark::kMicrosecond);

}  // namespace
