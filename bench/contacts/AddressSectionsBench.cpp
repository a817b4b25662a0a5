// The sections of a 5,000-name address book against ICU's pinyin collation sorting the
// same names. Goal: at most half of ICU's time. The ICU run also counts the names that
// ICU's pinyin index files under a Latin letter and our sections under another
// (counters "differ_ascii" and "differ_other").

#include <benchmark/benchmark.h>

#include <unicode/alphaindex.h>
#include <unicode/coll.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "ui/ChineseString.h"

namespace {

// 5,000 names as a kindergarten's address book holds them: Chinese names of two or
// three characters (some two-character surnames, some polyphonic characters), Latin
// names, and a few with digits or spaces.
std::vector<std::string> addressBookNames() {
  const std::vector<std::string> surnames = {"王", "李", "张", "刘", "陈", "杨", "黄", "赵", "吴", "周", "徐",
                                             "孙", "马", "朱", "胡", "郭", "何", "林", "罗", "高", "郑", "梁",
                                             "谢", "宋", "唐", "曾", "单", "解", "欧阳", "司马", "诸葛", "长孙"};
  const std::vector<std::string> given = {"晨", "洋", "雪", "明", "华", "伟", "芳", "娜", "静", "丽", "强",
                                          "磊", "军", "敏", "杰", "涛", "超", "秀", "霞", "鹏", "乐", "行",
                                          "子", "涵", "轩", "萱", "浩", "宇", "一", "诺", "沐", "阳"};
  const std::vector<std::string> latin = {"Tom", "amy", "JACK", "Lucy", "bob", "Emma", "olivia", "Noah", "zoe"};
  std::mt19937 random(5000);
  std::vector<std::string> names;
  names.reserve(5000);
  for (int i = 0; i < 5000; ++i) {
    const unsigned kind = random() % 20;
    std::string name;
    if (kind < 17) {
      name = surnames[random() % surnames.size()];
      for (unsigned n = 1 + random() % 2; n > 0; --n) name += given[random() % given.size()];
    } else if (kind < 19) {
      name = latin[random() % latin.size()];
    } else {
      name = latin[random() % latin.size()] + " " + std::to_string(random() % 100);
    }
    names.push_back(std::move(name));
  }
  return names;
}

void BM_AddressBookSections(benchmark::State& state) {
  const auto names = addressBookNames();
  for (auto _ : state) {
    auto sections = ChineseString::Sections(names);
    benchmark::DoNotOptimize(sections.data());
  }
}
BENCHMARK(BM_AddressBookSections)->Unit(benchmark::kMicrosecond);

std::unique_ptr<icu::Collator> pinyinCollator() {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(icu::Locale("zh@collation=pinyin"), status));
  if (U_FAILURE(status)) return nullptr;
  return collator;
}

// Names ICU's pinyin index files under a Latin letter whose section letter here differs,
// counted apart for names of ASCII only (a Latin name with digits or spaces, which the
// address book files under "#") and for the others; the first few of the others are
// printed.
struct Differences {
  int ascii = 0;
  int other = 0;
};
Differences differingFirstLetters(const std::vector<std::string>& names) {
  UErrorCode status = U_ZERO_ERROR;
  icu::AlphabeticIndex index(icu::Locale("zh@collation=pinyin"), status);
  std::unique_ptr<icu::AlphabeticIndex::ImmutableIndex> buckets(index.buildImmutableIndex(status));
  if (U_FAILURE(status)) return {-1, -1};
  std::vector<std::string> ours(names.size());
  for (const auto& section : ChineseString::Sections(names)) {
    for (std::size_t i : section.members) ours[i] = section.letter;
  }
  Differences differ;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const auto* bucket = buckets->getBucket(buckets->getBucketIndex(icu::UnicodeString::fromUTF8(names[i]), status));
    std::string label;
    if (bucket) bucket->getLabel().toUTF8String(label);
    if (label.size() != 1 || label[0] < 'A' || label[0] > 'Z') continue;
    if (label == ours[i]) continue;
    if (std::all_of(names[i].begin(), names[i].end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
      ++differ.ascii;
      continue;
    }
    if (differ.other++ < 5) std::printf("differs: %s ICU %s ours %s\n", names[i].c_str(), label.c_str(), ours[i].c_str());
  }
  return differ;
}

void BM_IcuPinyinSort(benchmark::State& state) {
  const auto names = addressBookNames();
  auto collator = pinyinCollator();
  if (!collator) {
    state.SkipWithError("no pinyin collation in this ICU");
    return;
  }
  std::vector<icu::UnicodeString> unicodeNames;
  for (const auto& name : names) unicodeNames.push_back(icu::UnicodeString::fromUTF8(name));
  for (auto _ : state) {
    auto sorted = unicodeNames;
    std::stable_sort(sorted.begin(), sorted.end(), [&](const icu::UnicodeString& a, const icu::UnicodeString& b) {
      UErrorCode status = U_ZERO_ERROR;
      return collator->compare(a, b, status) == UCOL_LESS;
    });
    benchmark::DoNotOptimize(sorted.data());
  }
  const Differences differ = differingFirstLetters(names);
  state.counters["differ_ascii"] = differ.ascii;
  state.counters["differ_other"] = differ.other;
}
BENCHMARK(BM_IcuPinyinSort)->Unit(benchmark::kMicrosecond);

}  // namespace
