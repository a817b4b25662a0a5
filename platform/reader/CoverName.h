#pragma once
// How a person tells what lies over a target and takes its touch (Landing.h), and what
// lies across a label without hiding it.

#include <memory>
#include <string>

#include "views/View.h"

namespace platform::reader {

// Whether `view` is `holder` or lies inside it.
bool liesIn(const std::shared_ptr<View>& view, const View& holder);

// Whether a person sees `view` itself where it lies: a background or a picture.
bool drawsItself(const View& view);

// A control that shows nothing of its own (no background, picture or title): laid
// across a label, it is how that label is touched, and hides nothing.
bool isBareControl(const View& view);

// `over`, the outermost view lying over a target, in a person's words: "a popup", "a
// dimming layer", "a clear layer (row: 13800000000)", "what lies over it (button: 确定)".
// `drawn`: whether a person sees anything of it where the touch lands.
std::string coverName(View& over, bool drawn);

}  // namespace platform::reader
