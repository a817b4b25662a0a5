#pragma once
// How the reply bar measures its text to fit its height. Both sizes are raised to whole
// points: the one rounding rule of the bar's height, so that the bar never compares a
// dropped fraction with a raised one.

#include <string_view>

#include "views/Geometry.h"

// The size of `text` set on one line in `font`.
platform::Size sizeForFont(std::string_view text, const platform::Font& font);
// The size of `text` wrapped within `constrainedToSize` in `font`.
platform::Size sizeForFont(std::string_view text, const platform::Font& font, platform::Size constrainedToSize);
