/*
 * Tests the lookup of a UTF-16 unit's pinyin initial. It checks samples of common characters,
 * checks that the units across the table's range map to 23 Mandarin initials, and checks that
 * units outside the range, including surrogates and full-width Latin, give '#'.
 */
#include "ui/PinyinFirstLetter.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(PinyinFirstLetter, CommonSurnamesAndCharacters) {
  const struct {
    char16_t unit;
    char letter;
  } cases[] = {
      {u'一', 'y'}, {u'丁', 'd'}, {u'中', 'z'}, {u'王', 'w'}, {u'李', 'l'}, {u'张', 'z'},
      {u'刘', 'l'}, {u'陈', 'c'}, {u'杨', 'y'}, {u'黄', 'h'}, {u'周', 'z'}, {u'吴', 'w'},
      {u'徐', 'x'}, {u'孙', 's'}, {u'马', 'm'}, {u'欧', 'o'}, {u'额', 'e'}, {u'安', 'a'},
      {u'龥', 'y'},  // the last code point of the table
      {u'兙', 's'},  // no reading in the data: decagram, shíkè
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pinyinFirstLetter(c.unit), c.letter) << "U+" << std::hex << static_cast<int>(c.unit);
  }
}

TEST(PinyinFirstLetter, EveryIdeographStartsAMandarinSyllable) {
  std::set<char> seen;
  // Counting in char32_t keeps the loop's end check free of char16_t wrap-around.
  for (char32_t unit = kPinyinTableFirst; unit <= kPinyinTableLast; ++unit) {
    seen.insert(pinyinFirstLetter(static_cast<char16_t>(unit)));
  }
  // There are 23 letters because pinyin syllables never start with i, u or v.
  EXPECT_EQ(seen, (std::set<char>{'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'j', 'k', 'l', 'm', 'n',
                                  'o', 'p', 'q', 'r', 's', 't', 'w', 'x', 'y', 'z'}));
}

TEST(PinyinFirstLetter, EverythingOutsideTheTableIsHash) {
  // The units just below the table's first entry and just above its last one give '#' too.
  for (char16_t unit : {char16_t{0}, char16_t{'A'}, char16_t{'z'}, char16_t{'1'}, char16_t{0x3400},
                        char16_t{0x4DFF}, char16_t{0x9FA6}, char16_t{0x9FFF}, char16_t{0xD840},
                        char16_t{0xDC00}, char16_t{0xFF34}, char16_t{0xFFFD}, char16_t{0xFFFF}}) {
    EXPECT_EQ(pinyinFirstLetter(unit), '#') << "U+" << std::hex << static_cast<int>(unit);
  }
}

}  // namespace
