#pragma once
// How the reply bar measures its text to fit its height. Both sizes are raised to whole
// points: the one rounding rule of the bar's height, so that the bar never compares a
// dropped fraction with a raised one.

#include <cstddef>
#include <string>
#include <string_view>

#include "views/Geometry.h"

// The size of `text` set on one line in `font`.
platform::Size sizeForFont(std::string_view text, const platform::Font& font);
// The size of `text` wrapped within `constrainedToSize` in `font`.
platform::Size sizeForFont(std::string_view text, const platform::Font& font, platform::Size constrainedToSize);

// As much of `text` as a height of at most `lines` lines needs, so that a bar which
// stops growing there measures a short text however long the whole is: `text` itself
// when it wraps within `width` into `lines` lines or fewer. Otherwise a text that wraps
// into more than `lines` lines too, with as many line breaks as `text` up to `lines`
// (more when it has more): its beginning, up to where it must wrap beyond `lines`
// lines, and then the line breaks of the rest alone. A `width` of 0 or less is
// unlimited. It reads the whole text only for its line breaks.
std::string heightDecidingText(std::string_view text, const platform::Font& font, double width, std::size_t lines);
