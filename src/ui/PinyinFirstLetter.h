#pragma once
// First letters of the Mandarin (pinyin) readings of the common CJK ideographs, the
// basis of the contact-list sections.

inline constexpr char16_t kPinyinTableFirst = u'\u4E00';
inline constexpr char16_t kPinyinTableLast = u'\u9FA5';

// The lower-case first letter of the reading of a code unit from U+4E00 to U+9FA5, and
// '#' for every other UTF-16 code unit.
char pinyinFirstLetter(char16_t unit);
