/*
 * Tests the name sorter. IndexArray gives the section letters, LetterSortArray the names grouped
 * under them, ReturnSortChineseArrar the per-name sort keys, SortArray the sorted names, and
 * RemoveSpecialCharacter the punctuation filter. Table cases fix the expected keys for ideographs,
 * Latin, digits and broken UTF-8. A random test checks that the index, the sections and the keys
 * agree on any input.
 */
#include "ui/ChineseString.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>

#include "core/DebugLog.h"

namespace {

using Names = std::vector<std::string>;
using Sections = std::vector<Names>;
using ::testing::ElementsAre;

// One table row: the input names, the expected section letters, and the names filed under each
// letter in order.
struct SectionCase {
  const char* what;
  Names names;
  Names index;
  Sections sections;
};

TEST(ChineseString, FilesNamesUnderTheirSections) {
  // A pure Latin name keeps its letters as the key with a capital first letter. Any other
  // character makes the whole key '#'s, so "Tom Li" and "A1" file under "#". "唐明" (key "TM") sorts
  // before "Tim" because 'M' precedes 'i'. "abcdefghij" and "ABCDEFGHIJ" share the key
  // "Abcdefghij" and keep their input order.
  const SectionCase cases[] = {
      {"mixed list", {"陈晨", "刘洋", "Tom", "吴雪", "123"}, {"#", "C", "L", "T", "W"},
       {{"123"}, {"陈晨"}, {"刘洋"}, {"Tom"}, {"吴雪"}}},
      {"Latin names of any case", {"TOM", "tom", "Tom", "amy"}, {"A", "T"}, {{"amy"}, {"TOM", "tom", "Tom"}}},
      {"Latin letter with a space, digit, symbol or ideograph",
       {"Tom Li", "A1", "A李", "a_b", "李四"}, {"#", "L"}, {{"A1", "a_b", "Tom Li", "A李"}, {"李四"}}},
      {"ideograph then Latin letter", {"小A"}, {"X"}, {{"小A"}}},
      {"equal names", {"张三", "李四", "张三"}, {"L", "Z"}, {{"李四"}, {"张三", "张三"}}},
      {"outside the table",
       {"𠀀明", "㐀", "かな", "😀", "Ｔｏｍ", "王"}, {"#", "W"}, {{"㐀", "かな", "😀", "Ｔｏｍ", "𠀀明"}, {"王"}}},
      {"empty name", {"王五", "", "1"}, {"#", "W"}, {{"", "1"}, {"王五"}}},
      {"ideograph keys before Latin keys", {"Tom", "唐明", "Tim"}, {"T"}, {{"唐明", "Tim", "Tom"}}},
      {"keys longer than eight characters",
       {"abcdefghij", "Abcdefghi", "ABCDEFGHIJ", "abcdefgh", "Abcdefgha"}, {"A"},
       {{"abcdefgh", "Abcdefgha", "Abcdefghi", "abcdefghij", "ABCDEFGHIJ"}}},
      {"no names", {}, {}, {}},
  };
  for (const auto& c : cases) {
    // c.what names the failing row in the output.
    EXPECT_EQ(ChineseString::IndexArray(c.names), c.index) << c.what;
    EXPECT_EQ(ChineseString::LetterSortArray(c.names), c.sections) << c.what;
  }
}

TEST(ChineseString, Keys) {
  const struct {
    std::string name;
    std::string key;
  } cases[] = {
      {"陈晨", "CC"},
      {"tom", "Tom"},
      {"TOM", "Tom"},
      {"Tom Li", "######"},
      {"123", "###"},
      {"小A", "X#"},
      {"𠀀", "##"},  // outside the BMP: two code units
      {"Ｔｏｍ", "###"},
      {"", ""},
      {"\xFF", "#"},                   // not UTF-8
      {"\xE4\xB8", "#"},               // a cut-off ideograph
      {"\xE4\xB8\xADx\xC0", "Z##"},    // 中, x, a lone lead byte
      {"\xED\xA0\x80", "###"},         // an encoded surrogate
      {"\xF0\xA0\x80\x80\x80", "###"},  // 𠀀 and a stray continuation byte
  };
  for (const auto& c : cases) {
    const auto records = ChineseString::ReturnSortChineseArrar({c.name});
    ASSERT_EQ(records.size(), 1u);
    // The record keeps the original bytes, even when they are not valid UTF-8.
    EXPECT_EQ(records[0].string, c.name);
    EXPECT_EQ(records[0].pinYin, c.key) << c.name;
  }
}

TEST(ChineseString, EqualKeysKeepTheirInputOrder) {
  // "周" has key "Z", "章山" and "张三" have "ZS", and "Zs" has "Zs". So "Z" < "ZS" < "Zs", and equal
  // keys stay in input order.
  EXPECT_THAT(ChineseString::SortArray({"章山", "张三", "Zs", "周", "张三"}),
              ElementsAre("周", "章山", "张三", "张三", "Zs"));
  EXPECT_THAT(ChineseString::SortArray({"张三", "章山"}), ElementsAre("张三", "章山"));
}

TEST(ChineseString, LogsTheSortedList) {
  platform::LogCapture log;
  EXPECT_THAT(ChineseString::SortArray({"吴雪", "Tom", "陈晨"}), ElementsAre("陈晨", "Tom", "吴雪"));
  // Records are logged as "(key name)" in sorted order, followed by one line per sorted name.
  EXPECT_THAT(log.lines(), ElementsAre("ReturnSortChineseArrar----->(CC 陈晨)(Tom Tom)(WX 吴雪)",
                                       "SortArray----->陈晨", "SortArray----->Tom", "SortArray----->吴雪"));
}

// Whatever the names, the index and the sections must agree, and the sections must hold
// every name once, in sorted order.
TEST(ChineseString, IndexAndSectionsAgreeOnAnyNames) {
  // The pieces mix ideographs, Latin, a digit, a space, an emoji, kana, a bad byte and the empty
  // string. The fixed seed 7 makes the 500 names the same on every run.
  const std::vector<std::string> pieces = {"张", "王", "李", "欧", "额", "a", "Z", "1", " ", "😀", "か", "\xFF", ""};
  std::mt19937 random(7);
  Names names;
  for (int i = 0; i < 500; ++i) {
    std::string name;
    // random() % 4 gives 0 to 3 pieces, so some names are empty.
    for (int n = static_cast<int>(random() % 4); n > 0; --n) name += pieces[random() % pieces.size()];
    names.push_back(name);
  }
  const Names index = ChineseString::IndexArray(names);
  const Sections sections = ChineseString::LetterSortArray(names);
  const auto records = ChineseString::ReturnSortChineseArrar(names);

  ASSERT_EQ(index.size(), sections.size());
  Names flattened;
  for (std::size_t s = 0; s < sections.size(); ++s) {
    ASSERT_FALSE(sections[s].empty());
    if (s > 0) {
      // Strictly increasing letters mean no letter heads two sections.
      EXPECT_LT(index[s - 1], index[s]);
    }
    flattened.insert(flattened.end(), sections[s].begin(), sections[s].end());
  }
  ASSERT_EQ(flattened.size(), names.size());
  std::size_t at = 0;
  // The records follow the flattened sections' order, so record at and flattened at name the same
  // entry.
  for (std::size_t s = 0; s < sections.size(); ++s) {
    for (std::size_t k = 0; k < sections[s].size(); ++k, ++at) {
      EXPECT_EQ(records[at].string, flattened[at]);
      // An empty key files under '#', as in the "empty name" case.
      const char first = records[at].pinYin.empty() ? '#' : records[at].pinYin.front();
      EXPECT_EQ(std::string(1, first), index[s]) << records[at].string;
      if (at > 0) {
        // Keys never decrease along the records.
        EXPECT_LE(records[at - 1].pinYin, records[at].pinYin);
      }
    }
  }
}

TEST(ChineseString, RemoveSpecialCharacter) {
  const struct {
    std::string text;
    std::string kept;
  } cases[] = {
      {"陈晨 Tom", "陈晨 Tom"},
      {"张,三.", "张三"},
      {"a？b、c~d￥e#f&g", "abcdefg"},
      {"《王》（李）——赵【一】「二」『三』", "王李赵一二三"},
      {"<a>(b)[c]{d}^@/|*+$_€￡¤§¨￠￢￣", "abcd"},
      {"#&#&", ""},
      {"", ""},
      {"-!？?", "-!?"},
      {"\xFF#", "\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) EXPECT_EQ(ChineseString::RemoveSpecialCharacter(c.text), c.kept) << c.text;
}

}  // namespace
