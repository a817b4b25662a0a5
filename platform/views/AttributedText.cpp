/*
 * Stores the text's UTF-16 length once and keeps attribute runs in the order they were added. The
 * lookups scan that list from the newest run backwards, so a later run wins where ranges overlap.
 */
#include "views/AttributedText.h"

#include <algorithm>

namespace platform {

AttributedText::AttributedText(std::string text, TextAttributes attributes)
    : text_(std::move(text)), length_(utf16Length(text_)) {
  // With neither a font nor a colour set, no run is added, so runs() stays empty.
  if (attributes.font || attributes.color) addAttributes({0, length_}, std::move(attributes));
}

void AttributedText::addAttributes(TextRange range, TextAttributes attributes) {
  std::size_t begin = std::min(range.location, length_);
  // Cut to the text: for length 10, range {8, 5} becomes {8, 2}, and range {12, 3} gives begin =
  // end = 10 and adds nothing.
  std::size_t end = begin + std::min(range.length, length_ - begin);
  if (end <= begin) return;
  runs_.push_back({{begin, end - begin}, std::move(attributes)});
}

Font AttributedText::fontAt(std::size_t utf16, const Font& fallback) const {
  for (auto it = runs_.rbegin(); it != runs_.rend(); ++it) {
    // A run that sets only a colour is skipped here, so an older run's font shows through it. The
    // range end is exclusive.
    if (it->attributes.font && utf16 >= it->range.location && utf16 < it->range.end()) return *it->attributes.font;
  }
  return fallback;
}

Color AttributedText::colorAt(std::size_t utf16, const Color& fallback) const {
  for (auto it = runs_.rbegin(); it != runs_.rend(); ++it) {
    if (it->attributes.color && utf16 >= it->range.location && utf16 < it->range.end()) return *it->attributes.color;
  }
  return fallback;
}

}  // namespace platform
