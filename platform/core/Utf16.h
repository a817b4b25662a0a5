#pragma once
// Converting between UTF-8 and UTF-16, for text whose ranges count UTF-16 code units
// (the phone's strings) and for libraries that work in UTF-16.

#include <string>
#include <string_view>

#include "core/Utf8.h"

namespace platform {

// `text` in UTF-16 in place of what `out` held, reusing its storage (for a caller
// converting many texts in turn); malformed UTF-8 decodes as decodeNextCodePoint does
// (U+FFFD).
inline void assignUtf16(std::string_view text, std::u16string& out) {
  out.resize(text.size());  // never more units than bytes
  char16_t* to = out.data();
  for (std::size_t pos = 0; pos < text.size();) {
    const auto byte = static_cast<unsigned char>(text[pos]);
    if (byte < 0x80) {
      *to++ = byte;
      ++pos;
      continue;
    }
    // Three bytes whose lead allows every continuation (most of the BMP, CJK included).
    if (((byte >= 0xE1 && byte <= 0xEC) || byte >= 0xEE) && byte <= 0xEF && pos + 2 < text.size()) {
      const auto b1 = static_cast<unsigned char>(text[pos + 1]);
      const auto b2 = static_cast<unsigned char>(text[pos + 2]);
      if ((b1 & 0xC0) == 0x80 && (b2 & 0xC0) == 0x80) {
        *to++ = static_cast<char16_t>(((byte & 0x0F) << 12) | ((b1 & 0x3F) << 6) | (b2 & 0x3F));
        pos += 3;
        continue;
      }
    }
    char32_t code = decodeNextCodePoint(text, pos);
    if (code > 0xFFFF) {
      code -= 0x10000;
      *to++ = static_cast<char16_t>(0xD800 + (code >> 10));
      *to++ = static_cast<char16_t>(0xDC00 + (code & 0x3FF));
    } else {
      *to++ = static_cast<char16_t>(code);
    }
  }
  out.resize(static_cast<std::size_t>(to - out.data()));
}

// `text` in UTF-16, as assignUtf16 converts it.
inline std::u16string toUtf16(std::string_view text) {
  std::u16string out;
  assignUtf16(text, out);
  return out;
}

// Whether the unit at `i` is the first half of a surrogate pair whose second half follows.
inline bool startsSurrogatePair(std::u16string_view text, std::size_t i) {
  return i + 1 < text.size() && text[i] >= 0xD800 && text[i] <= 0xDBFF && text[i + 1] >= 0xDC00 &&
         text[i + 1] <= 0xDFFF;
}

// `text` in UTF-8; a lone surrogate (a pair cut apart by a range) becomes U+FFFD.
inline std::string toUtf8(std::u16string_view text) {
  std::string out(text.size() * 3, '\0');  // three bytes a unit at most
  char* to = out.data();
  auto put = [&to](unsigned value) { *to++ = static_cast<char>(value); };
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t code = text[i];
    if (code < 0x80) {
      put(code);
      continue;
    }
    if (startsSurrogatePair(text, i)) {
      code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (code >= 0xD800 && code <= 0xDFFF) {
      code = kReplacementCharacter;
    }
    if (code < 0x800) {
      put(0xC0 | (code >> 6));
      put(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      put(0xE0 | (code >> 12));
      put(0x80 | ((code >> 6) & 0x3F));
      put(0x80 | (code & 0x3F));
    } else {
      put(0xF0 | (code >> 18));
      put(0x80 | ((code >> 12) & 0x3F));
      put(0x80 | ((code >> 6) & 0x3F));
      put(0x80 | (code & 0x3F));
    }
  }
  out.resize(static_cast<std::size_t>(to - out.data()));
  return out;
}

}  // namespace platform
