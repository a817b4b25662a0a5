#pragma once
// Reading and writing UTF-8 code point by code point, for text that came from the server
// and so may hold bytes that are not UTF-8.

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

// Decodes the code point that starts at byte `pos` of `text` and moves `pos` past it
// (pos < text.size()). A byte that starts no well-formed sequence, and a well-formed
// start cut short, each give one U+FFFD (one per maximal ill-formed subpart, as Unicode
// recommends), so that no byte is ever read past the end.
inline char32_t decodeNextCodePoint(std::string_view text, std::size_t& pos) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data()) + pos;
  const auto* end = reinterpret_cast<const unsigned char*>(text.data()) + text.size();
  const unsigned char lead = *p;
  if (lead < 0x80) {
    ++pos;
    return lead;
  }
  int length = 0;
  unsigned char low = 0x80, high = 0xBF;  // bounds of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  }
  if (length == 0) {
    ++pos;
    return kReplacementCharacter;
  }
  char32_t code = lead & (0xFF >> (length + 1));
  int taken = 1;
  for (; taken < length && p + taken < end; ++taken) {
    const unsigned char b = p[taken];
    if (taken == 1 ? (b < low || b > high) : (b < 0x80 || b > 0xBF)) break;
    code = (code << 6) | (b & 0x3F);
  }
  pos += static_cast<std::size_t>(taken);
  return taken == length ? code : kReplacementCharacter;
}

// Calls visit(char32_t) for each code point of `text`, decoded as above.
template <class Visit>
void forEachCodePoint(std::string_view text, Visit&& visit) {
  for (std::size_t pos = 0; pos < text.size();) visit(decodeNextCodePoint(text, pos));
}

inline void appendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

}  // namespace platform
