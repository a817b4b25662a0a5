#include "ui/ChineseString.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "core/DebugLog.h"
#include "ui/PinyinFirstLetter.h"
#include "core/Utf8.h"

namespace {

// The characters RemoveSpecialCharacter takes out, as the product lists them (some twice).
constexpr std::u32string_view kSpecialCharacters =
    U",.？、~￥#&<>《》()[]{}【】^@/￡¤|§¨「」『』￠￢￣~@#&*（）——+|《》$_€";

bool isAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

char toUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

char toLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string sortKey(std::string_view name) {
  std::string key;
  key.reserve(name.size());
  if (!name.empty() && std::all_of(name.begin(), name.end(), isAsciiLetter)) {
    key += toUpper(name.front());
    for (char c : name.substr(1)) key += toLower(c);
    return key;
  }
  platform::forEachCodePoint(name, [&key](char32_t code) {
    if (code > 0xFFFF) {
      key += "##";  // a surrogate pair: two code units, neither an ideograph
    } else {
      key += toUpper(pinyinFirstLetter(static_cast<char16_t>(code)));
    }
  });
  return key;
}

// The section a key is filed under. The empty key of an empty name has no first
// character; it goes with the other names that start with no letter.
char sectionOf(const std::string& key) { return key.empty() ? '#' : key.front(); }

// The names' keys, and the order of the names by key; equal keys keep the order of the
// input.
struct SortedKeys {
  std::vector<std::string> keys;   // by the caller's index
  std::vector<std::size_t> order;  // the caller's indices in key order
};

// The first eight characters of a key, packed so that comparing two packs compares the
// keys' beginnings: key characters are never 0, so a shorter key that is the start of a
// longer one packs smaller. Most keys are shorter than eight characters, so the sort
// seldom needs to look at the strings.
std::uint64_t packedStart(const std::string& key) {
  std::uint64_t packed = 0;
  for (std::size_t i = 0; i < 8; ++i) {
    packed <<= 8;
    if (i < key.size()) packed |= static_cast<unsigned char>(key[i]);
  }
  return packed;
}

SortedKeys sortByKey(const std::vector<std::string>& names) {
  SortedKeys sorted;
  sorted.keys.reserve(names.size());
  for (const auto& name : names) sorted.keys.push_back(sortKey(name));

  // A key of eight characters or fewer is whole in its pack, so two such keys that
  // pack alike are equal and their order is the input's, without reading the strings;
  // a longer key packs alike only with keys of eight characters or more, and follows
  // the one of exactly eight.
  struct Entry {
    std::uint64_t start;
    std::size_t index;
    bool longer;  // the key has more than eight characters
  };
  std::vector<Entry> entries;
  entries.reserve(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    entries.push_back({packedStart(sorted.keys[i]), i, sorted.keys[i].size() > 8});
  }
  const auto& keys = sorted.keys;
  std::sort(entries.begin(), entries.end(), [&keys](const Entry& a, const Entry& b) {
    if (a.start != b.start) return a.start < b.start;
    if (a.longer != b.longer) return b.longer;
    if (a.longer) {
      const int order = keys[a.index].compare(keys[b.index]);
      if (order != 0) return order < 0;
    }
    return a.index < b.index;
  });
  sorted.order.reserve(names.size());
  for (const auto& entry : entries) sorted.order.push_back(entry.index);

  if (platform::debugLogEnabled()) {
    std::string line = "ReturnSortChineseArrar----->";
    for (std::size_t i : sorted.order) {
      line += '(';
      line += keys[i];
      line += ' ';
      line += names[i];
      line += ')';
    }
    platform::debugLog(line);
  }
  return sorted;
}

}  // namespace

std::vector<ChineseString> ChineseString::ReturnSortChineseArrar(const std::vector<std::string>& names) {
  SortedKeys sorted = sortByKey(names);
  std::vector<ChineseString> records;
  records.reserve(names.size());
  for (std::size_t i : sorted.order) records.push_back({names[i], std::move(sorted.keys[i])});
  return records;
}

std::vector<std::string> ChineseString::IndexArray(const std::vector<std::string>& names) {
  const SortedKeys sorted = sortByKey(names);
  std::vector<std::string> letters;
  for (std::size_t i : sorted.order) {
    const char section = sectionOf(sorted.keys[i]);
    if (letters.empty() || letters.back().front() != section) letters.emplace_back(1, section);
  }
  return letters;
}

std::vector<std::vector<std::string>> ChineseString::LetterSortArray(const std::vector<std::string>& names) {
  const SortedKeys sorted = sortByKey(names);
  std::vector<std::vector<std::string>> sections;
  char current = 0;
  for (std::size_t i : sorted.order) {
    const char section = sectionOf(sorted.keys[i]);
    if (sections.empty() || section != current) {
      sections.emplace_back();
      current = section;
    }
    sections.back().push_back(names[i]);
  }
  return sections;
}

std::vector<ChineseString::Section> ChineseString::Sections(const std::vector<std::string>& names) {
  const SortedKeys sorted = sortByKey(names);
  std::vector<Section> sections;
  for (std::size_t i : sorted.order) {
    const char letter = sectionOf(sorted.keys[i]);
    if (sections.empty() || sections.back().letter.front() != letter) sections.push_back({std::string(1, letter), {}});
    sections.back().members.push_back(i);
  }
  return sections;
}

std::vector<std::string> ChineseString::SortArray(const std::vector<std::string>& names) {
  const SortedKeys sorted = sortByKey(names);
  std::vector<std::string> result;
  result.reserve(names.size());
  const bool logging = platform::debugLogEnabled();
  for (std::size_t i : sorted.order) {
    if (logging) platform::debugLog("SortArray----->" + names[i]);
    result.push_back(names[i]);
  }
  return result;
}

std::string ChineseString::RemoveSpecialCharacter(std::string_view text) {
  std::string kept;
  kept.reserve(text.size());
  platform::forEachCodePoint(text, [&kept](char32_t code) {
    if (kSpecialCharacters.find(code) == std::u32string_view::npos) platform::appendUtf8(kept, code);
  });
  return kept;
}
