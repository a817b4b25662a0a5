#pragma once
// Counting and splitting UTF-8 text the way the phone's text system does: ranges in
// UTF-16 code units, and character clusters (a code point with the combining marks
// that follow it) as the unit of wrapping and typing.

#include <algorithm>
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A range of text in UTF-16 code units, as the phone's strings count.
struct TextRange {
  std::size_t location = 0;
  std::size_t length = 0;
  bool operator==(const TextRange&) const = default;
  // Saturates: a length reaching past any text ends at the last offset, not before `location`.
  std::size_t end() const { return location + std::min(length, std::numeric_limits<std::size_t>::max() - location); }
};

// The code points of `text`; a malformed byte decodes to U+FFFD and decoding goes on.
std::vector<char32_t> decodeUtf8(std::string_view text);

// The number of UTF-16 code units `text` takes (2 for a code point above U+FFFF).
std::size_t utf16Length(std::string_view text);

// Marks that join the code point before them: combining diacritics, variation
// selectors, the zero-width joiner and emoji modifiers.
inline bool isCombiningMark(char32_t cp) {
  // The common text, full-width punctuation and forms included: none.
  if (cp < 0x0300 || (cp >= 0x3400 && cp < 0xFE00) || (cp >= 0xFE30 && cp <= 0xFFFF)) return false;
  return (cp <= 0x036F) || (cp >= 0x1AB0 && cp <= 0x1AFF) || (cp >= 0x1DC0 && cp <= 0x1DFF) ||
         (cp >= 0x20D0 && cp <= 0x20FF) || (cp >= 0xFE20 && cp <= 0xFE2F) || (cp >= 0xFE00 && cp <= 0xFE0F) ||
         cp == 0x200D || (cp >= 0x1F3FB && cp <= 0x1F3FF) || (cp >= 0xE0100 && cp <= 0xE01EF) ||
         (cp >= 0x3099 && cp <= 0x309A);
}

// `text` split into clusters: each code point with the combining marks that follow it.
std::vector<std::string> characterClusters(std::string_view text);

// A code-point boundary in a text: `units` UTF-16 code units lie before byte `bytes`.
struct TextMark {
  std::size_t units = 0;
  std::size_t bytes = 0;
};

// The boundary at UTF-16 offset `utf16` in `text`, walked to from boundary `from` (at or
// before it): clamped to the text's end; an offset inside a surrogate pair rounds down
// to the pair's start.
TextMark advanceToUtf16(std::string_view text, TextMark from, std::size_t utf16);

// The byte offset of UTF-16 offset `utf16` in `text`, walked from the start, as above.
std::size_t byteOffsetOfUtf16(std::string_view text, std::size_t utf16);

// `text` with the UTF-16 range replaced by `replacement`; the range is clamped to the text.
std::string replaceUtf16Range(std::string_view text, TextRange range, std::string_view replacement);

}  // namespace platform
