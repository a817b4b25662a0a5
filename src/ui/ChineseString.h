#pragma once
// Contact-list order for display names: each name gets a sort key, and the sorted names
// fall into sections headed by the key's first character ("#" first, then A to Z).
//
// The key of a name of ASCII letters only is the name capitalised (tom and TOM give Tom).
// Any other name keys on one character per UTF-16 code unit: the upper-cased pinyin
// initial for an ideograph from U+4E00 to U+9FA5, "#" for everything else (a character
// outside the BMP is two code units and so gives "##"; a byte that is not UTF-8 counts as
// U+FFFD and gives "#"). Keys compare code unit by code unit; equal keys keep the order
// of the input. An empty name has the empty key, sorts first and is filed under "#".

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct ChineseString {
  std::string string;  // the name
  std::string pinYin;  // its sort key

  // The names as records, sorted by key; the sorted list goes to the debug log.
  static std::vector<ChineseString> ReturnSortChineseArrar(const std::vector<std::string>& names);

  // The section letters ("#", "A" ... "Z") that the names fall into, in order.
  static std::vector<std::string> IndexArray(const std::vector<std::string>& names);

  // The names in key order, one list per section, in the order of IndexArray.
  static std::vector<std::vector<std::string>> LetterSortArray(const std::vector<std::string>& names);

  // One section of a list: its letter and the positions of its names in the list
  // given, in key order. A list's rows keep their own records this way, so two equal
  // names still stand for two people.
  struct Section {
    std::string letter;
    std::vector<std::size_t> members;
  };
  // IndexArray and LetterSortArray in one pass, by position.
  static std::vector<Section> Sections(const std::vector<std::string>& names);

  // The names in key order; each is also written to the debug log.
  static std::vector<std::string> SortArray(const std::vector<std::string>& names);

  // `text` without any of the punctuation and symbol characters that names should not
  // carry (see ChineseString.cpp); bytes that are not UTF-8 come out as U+FFFD.
  static std::string RemoveSpecialCharacter(std::string_view text);
};
