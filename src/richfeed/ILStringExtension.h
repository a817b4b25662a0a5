#pragma once
// Range arithmetic on feed texts, in UTF-16 code units.

#include <string>
#include <string_view>
#include <vector>

#include "views/TextUnits.h"

// `text` with each range replaced by `replacement`. The ranges are in ascending order,
// in the coordinates of `text` before any replacement; a range that overlaps the one
// before it or reaches past the text is skipped, so no range can cut outside the text.
std::u16string replaceCharactersAtIndexes(std::u16string_view text, const std::vector<platform::TextRange>& ranges,
                                          std::u16string_view replacement);

// The ranges the replacements of `ranges` occupy afterwards when each becomes `length`
// units long: {location - shift, length}, shift growing by each range's length - `length`.
std::vector<platform::TextRange> offsetRangesInArrayBy(const std::vector<platform::TextRange>& ranges,
                                                       std::size_t length);
