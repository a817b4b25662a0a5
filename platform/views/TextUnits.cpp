/*
 * UTF-8 helpers built on the core decoders. They count UTF-16 units, split text into clusters, and
 * map UTF-16 offsets to byte offsets so that a UTF-16 range can be replaced in bytes.
 */
#include "views/TextUnits.h"

#include "core/Utf8.h"

#include <algorithm>

namespace platform {

std::vector<char32_t> decodeUtf8(std::string_view text) {
  std::vector<char32_t> out;
  out.reserve(text.size());
  forEachCodePoint(text, [&out](char32_t cp) { out.push_back(cp); });
  return out;
}

std::size_t utf16Length(std::string_view text) {
  std::size_t n = 0;
  forEachCodePoint(text, [&n](char32_t cp) { n += cp > 0xFFFF ? 2 : 1; });
  return n;
}

std::vector<std::string> characterClusters(std::string_view text) {
  std::vector<std::string> out;
  for (char32_t cp : decodeUtf8(text)) {
    // A combining mark at the very start still opens the first cluster.
    if (out.empty() || !isCombiningMark(cp)) out.emplace_back();
    appendUtf8(out.back(), cp);
  }
  return out;
}

TextMark advanceToUtf16(std::string_view text, TextMark from, std::size_t utf16) {
  TextMark at = from;
  while (at.bytes < text.size()) {
    std::size_t next = at.bytes;
    // decodeNextCodePoint moves `next` past one code point. The mark advances only when the whole
    // code point fits before `utf16`, so offset 1 inside "😀", which takes two units, stays at 0
    // units, 0 bytes.
    const std::size_t units = decodeNextCodePoint(text, next) > 0xFFFF ? 2 : 1;
    if (at.units + units > utf16) break;
    at = {at.units + units, next};
  }
  return at;
}

std::size_t byteOffsetOfUtf16(std::string_view text, std::size_t utf16) {
  return advanceToUtf16(text, {}, utf16).bytes;
}

std::string replaceUtf16Range(std::string_view text, TextRange range, std::string_view replacement) {
  std::size_t begin = byteOffsetOfUtf16(text, range.location);
  std::size_t end = std::max(begin, byteOffsetOfUtf16(text, range.end()));
  std::string out(text.substr(0, begin));
  out += replacement;
  out += text.substr(end);
  return out;
}

}  // namespace platform
