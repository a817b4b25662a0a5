/*
 * Matches typed search text against a student's name, first as plain text, then, for letters-only
 * text, against initials built with one entry per code point of the name.
 */
#include "StudentSearch.h"

#include <algorithm>
#include <cctype>

#include "core/Utf8.h"
#include "ui/PinyinFirstLetter.h"

namespace sampleserver {
namespace {

std::string initialsOf(const std::string& name) {
  std::string initials;
  platform::forEachCodePoint(name, [&initials](char32_t code) {
    // ASCII is lowercased, characters of the Basic Multilingual Plane go through
    // pinyinFirstLetter, and anything beyond becomes '#', which letters-only text never matches.
    if (code < 0x80) {
      initials += static_cast<char>(std::tolower(static_cast<unsigned char>(code)));
    } else if (code <= 0xFFFF) {
      initials += pinyinFirstLetter(static_cast<char16_t>(code));
    } else {
      initials += '#';
    }
  });
  return initials;
}

}  // namespace

bool nameMatches(const std::string& name, const std::string& typed) {
  // An empty typed text is found at position 0, so it matches every name.
  if (name.find(typed) != std::string::npos) return true;
  const bool letters = std::all_of(typed.begin(), typed.end(), [](char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
  });
  if (!letters) return false;
  std::string lower = typed;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
  // "ZH" becomes "zh" and is found in "wzh", the initials of 王子涵.
  return initialsOf(name).find(lower) != std::string::npos;
}

}  // namespace sampleserver
