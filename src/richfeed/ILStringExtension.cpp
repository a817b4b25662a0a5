/*
 * Implements both range helpers in a single forward pass each. replaceCharactersAtIndexes copies
 * the text between kept ranges, and offsetRangesInArrayBy accumulates how far each earlier
 * replacement has moved the later ranges.
 */
#include "richfeed/ILStringExtension.h"

std::u16string replaceCharactersAtIndexes(std::u16string_view text, const std::vector<platform::TextRange>& ranges,
                                          std::u16string_view replacement) {
  std::u16string out;
  out.reserve(text.size());
  std::size_t copied = 0;
  for (const auto& range : ranges) {
    // The length is compared by subtraction so that location + length cannot overflow; a location
    // before `copied` means the range overlaps the last kept one.
    if (range.location < copied || range.location > text.size() || range.length > text.size() - range.location) {
      continue;
    }
    out.append(text.substr(copied, range.location - copied));
    out.append(replacement);
    copied = range.end();
  }
  out.append(text.substr(copied));
  return out;
}

std::vector<platform::TextRange> offsetRangesInArrayBy(const std::vector<platform::TextRange>& ranges,
                                                       std::size_t length) {
  std::vector<platform::TextRange> out;
  out.reserve(ranges.size());
  std::ptrdiff_t shift = 0;
  for (const auto& range : ranges) {
    const auto location = static_cast<std::ptrdiff_t>(range.location) - shift;
    out.push_back({static_cast<std::size_t>(location < 0 ? 0 : location), length});
    // With ranges {3,8} and {20,8} and length 1, the first stays at 3, the shift becomes 7, and
    // the second lands at 13.
    shift += static_cast<std::ptrdiff_t>(range.length) - static_cast<std::ptrdiff_t>(length);
  }
  return out;
}
