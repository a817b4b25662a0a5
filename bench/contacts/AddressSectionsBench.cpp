// The sections of an address book of 10,000 names (and of 100,000) against ICU's pinyin
// collation ordering the same names by sort keys (getSortKey, then a sort), with the
// conversion to UTF-16 inside the timing as the app's own conversion is. Goal: the
// sections at most 0.5 times ICU's sort keys. It also counts the names that ICU's
// pinyin index files under a Latin letter and our sections under another.

#include <unicode/alphaindex.h>
#include <unicode/coll.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "support/SideBySide.h"
#include "ui/ChineseString.h"

namespace {

// Names as a kindergarten's address book holds them: Chinese names of two or
// three characters (some two-character surnames, some polyphonic characters), Latin
// names, and a few with digits or spaces.
std::vector<std::string> addressBookNames(int count) {
  const std::vector<std::string> surnames = {"王", "李", "张", "刘", "陈", "杨", "黄", "赵", "吴", "周", "徐",
                                             "孙", "马", "朱", "胡", "郭", "何", "林", "罗", "高", "郑", "梁",
                                             "谢", "宋", "唐", "曾", "单", "解", "欧阳", "司马", "诸葛", "长孙"};
  const std::vector<std::string> given = {"晨", "洋", "雪", "明", "华", "伟", "芳", "娜", "静", "丽", "强",
                                          "磊", "军", "敏", "杰", "涛", "超", "秀", "霞", "鹏", "乐", "行",
                                          "子", "涵", "轩", "萱", "浩", "宇", "一", "诺", "沐", "阳"};
  const std::vector<std::string> latin = {"Tom", "amy", "JACK", "Lucy", "bob", "Emma", "olivia", "Noah", "zoe"};
  std::mt19937 random(5000);
  std::vector<std::string> names;
  names.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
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

// ICU's side as an app would use it: each name converted to UTF-16 and given its sort
// key, then the keys sorted, equal keys in the order of the input.
std::size_t icuSortKeyOrder(const icu::Collator& collator, const std::vector<std::string>& names) {
  std::vector<std::vector<std::uint8_t>> keys(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    const icu::UnicodeString name = icu::UnicodeString::fromUTF8(names[i]);
    keys[i].resize(static_cast<std::size_t>(collator.getSortKey(name, nullptr, 0)));
    collator.getSortKey(name, keys[i].data(), static_cast<int32_t>(keys[i].size()));
  }
  std::vector<std::size_t> order(names.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  // A sort key ends in its only zero byte, so strcmp orders keys as ICU means them to be.
  auto text = [&](std::size_t i) { return reinterpret_cast<const char*>(keys[i].data()); };
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return std::strcmp(text(a), text(b)) < 0; });
  return order.size();
}

}  // namespace

int main() {
  std::printf("%s\n", bench::machineLoad().c_str());
  auto collator = pinyinCollator();
  if (!collator) {
    std::printf("no pinyin collation in this ICU\n");
    return 1;
  }
  for (const int count : {10000, 100000}) {
    const auto names = addressBookNames(count);
    std::size_t seen = 0;
    const bench::Side sections{"sections", [&] { seen += ChineseString::Sections(names).size(); }};
    const bench::Side icu{"ICU sort keys", [&] { seen += icuSortKeyOrder(*collator, names); }};
    bench::print("sections / ICU pinyin sort keys, " + std::to_string(count) + " names",
                 bench::compare(sections, icu), "<= 0.5");
    if (seen == 0) std::printf("nothing sorted\n");
  }
  const Differences differ = differingFirstLetters(addressBookNames(10000));
  std::printf("names ICU's pinyin index files under another Latin letter: %d of ASCII only, %d others\n",
              differ.ascii, differ.other);
  std::printf("%s\n", bench::machineLoad().c_str());
}
