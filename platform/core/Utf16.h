#pragma once
// Converting between UTF-8 and UTF-16, for text whose ranges count UTF-16 code units
// (the phone's strings) and for libraries that work in UTF-16.

#include <string>
#include <string_view>

#include "core/Utf8.h"

namespace platform {

// `text` in UTF-16; malformed UTF-8 decodes as decodeNextCodePoint does (U+FFFD).
inline std::u16string toUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  forEachCodePoint(text, [&out](char32_t code) {
    if (code > 0xFFFF) {
      code -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (code >> 10));
      out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
    } else {
      out += static_cast<char16_t>(code);
    }
  });
  return out;
}

// Whether the unit at `i` is the first half of a surrogate pair whose second half follows.
inline bool startsSurrogatePair(std::u16string_view text, std::size_t i) {
  return i + 1 < text.size() && text[i] >= 0xD800 && text[i] <= 0xDBFF && text[i + 1] >= 0xDC00 &&
         text[i + 1] <= 0xDFFF;
}

// `text` in UTF-8; a lone surrogate (a pair cut apart by a range) becomes U+FFFD.
inline std::string toUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t code = text[i];
    if (startsSurrogatePair(text, i)) {
      code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (code >= 0xD800 && code <= 0xDFFF) {
      code = kReplacementCharacter;
    }
    appendUtf8(out, code);
  }
  return out;
}

}  // namespace platform
