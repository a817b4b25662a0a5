#pragma once
// Whether a screen printed again tells a person something new. A running clock (a
// player's "0:03 / 0:15", a story bar's elapsed time, the slider that follows it) moves
// on its own; `show` reads it whenever a person wants it, so a change in it alone is
// no reason to print the screen again.

#include <string>

namespace platform {

// The screen's text with its running clocks blanked out: each "M:SS" time and the value
// of a slider.
std::string withoutRunningClocks(const std::string& screen);
// True when the two screens differ beyond their running clocks.
bool readsDifferently(const std::string& now, const std::string& before);

}  // namespace platform
