/*
 * Measures text in the system font at a given size, bounded by a maximum size.
 */
#include "ui/TextFrame.h"

#include "views/TextMeasure.h"

platform::Size TextFrame::textStr(std::string_view text, int fontSize, platform::Size maxSize) {
  return platform::TextMeasure::boundingSize(text, platform::Font::system(fontSize), maxSize);
}
