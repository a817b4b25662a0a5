// Contact-list sections of a large school's names (the one call the app makes,
// ChineseString::Sections) against std::sort of the same names. Goal: sections that grow
// as a sort does: at 100,000 names at most 1 times std::sort, as at 10,000. The growth
// from 1,000 to 10,000 to 100,000 names is printed too.

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "support/SideBySide.h"
#include "ui/ChineseString.h"

namespace {

// Mostly two- and three-character Chinese names, some Latin names in any case, and a
// few with digits, spaces or symbols.
std::vector<std::string> schoolNames(int count) {
  const std::vector<std::string> surnames = {"王", "李", "张", "刘", "陈", "杨", "黄", "赵", "吴", "周",
                                             "徐", "孙", "马", "朱", "胡", "郭", "何", "林", "欧阳", "司马"};
  const std::vector<std::string> given = {"晨", "洋", "雪", "明", "华", "伟", "芳", "娜", "静", "丽",
                                          "强", "磊", "军", "敏", "杰", "涛", "超", "秀", "霞", "鹏"};
  const std::vector<std::string> latin = {"Tom", "amy", "JACK", "Lucy", "bob", "Emma", "olivia", "Noah"};
  std::mt19937 random(2024);
  std::vector<std::string> names;
  names.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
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

}  // namespace

int main() {
  std::printf("%s\n", bench::machineLoad().c_str());
  const std::vector<int> sizes = {1000, 10000, 100000};
  std::vector<double> perName(sizes.size());
  std::vector<double> sortPerName(sizes.size());
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    const auto names = schoolNames(sizes[i]);
    std::size_t seen = 0;
    const bench::Side sections{"sections", [&] { seen += ChineseString::Sections(names).size(); }};
    const bench::Side sort{"std::sort", [&] {
                             auto sorted = names;
                             std::sort(sorted.begin(), sorted.end());
                             seen += sorted.size();
                           }};
    const auto c = bench::compare(sections, sort);
    bench::print("sections / std::sort, " + std::to_string(sizes[i]) + " names", c, i == 2 ? "<= 1" : "");
    perName[i] = c.appSeconds / sizes[i];
    sortPerName[i] = c.floorSeconds / sizes[i];
    if (seen == 0) std::printf("no sections\n");
  }
  bench::printGrowth("sections, names", sizes, perName);
  bench::printGrowth("std::sort, names", sizes, sortPerName);
  std::printf("%s\n", bench::machineLoad().c_str());
}
