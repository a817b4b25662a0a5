#pragma once
// The bounding size of a text in the system font, wrapped within a maximum width and
// cut to a maximum height, unrounded (platform text measurement, TextMeasure.h).

#include <string_view>

#include "views/Geometry.h"

struct TextFrame {
  static platform::Size textStr(std::string_view text, int fontSize, platform::Size maxSize);
};
