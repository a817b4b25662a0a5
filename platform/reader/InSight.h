#pragma once
// Where a finger reaches a target that may lie partly out of sight, and what a person
// is told when none of it is.
//
// A target in a list can be partly scrolled out (a button at the foot of a tall row, a
// picture at the top edge) or lie under a neighbour that overflows its own row. A tap
// lands in the middle of the part in sight (Match::inSight) and, when something else
// takes a touch there, at the middle of the part of it where a touch does reach it.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "reader/Locator.h"

namespace platform {
class Window;
}

namespace platform::reader {

// Where a touch on the match reaches what it found: its point when a touch there
// reaches the element's view, or the HUD or a popup takes it (they cover it as they
// cover everything else); else the middle of the points of its part in sight where a
// touch reaches the view, tried on a grid; else its point (a view that takes no touch
// of its own, such as a label, leaves the touch to what lies under it).
Point reachablePoint(Window& window, const Match& match);

// The reason to give when the part of `match` the locator names lies wholly out of
// sight in a scrolling view: "TARGET is out of sight; scroll down" (or up, or that it
// lies beside what shows); none when no scrolling view clips it.
std::optional<std::string> outOfSightReason(const Match& match, const Locator& where);

// When `over` lies over `target` at `at` (window coordinates) and does not lie in the
// innermost list holding the target (a bar beside the list, over its end), and that
// list can scroll the target out from under it: "scrolling down brings it out" (or
// up). None otherwise.
std::optional<std::string> scrollingBringsOut(const View& target, const View& over, Point at);

// The reason to give when a row of a table on screen that has no cell (rows are made
// only as they come into sight) would read the locator's text: "TARGET is out of sight;
// scroll down" (or up). Each such row's cell is asked of the table's data source for
// the look and let go. None when no row does, or the locator names no text.
std::optional<std::string> rowOutOfSightReason(View& root, const Locator& where);

// The reason to give when fewer than the locator's `nth` of those it names are in sight
// (`inSight` are) and enough more lie out of sight in scrolling views, rows without a
// cell included: "TARGET number N is out of sight; scroll down", or up when too few lie
// further on and enough lie before; none when the screen holds fewer than N.
std::optional<std::string> nthOutOfSightReason(View& root, const Locator& where, std::size_t inSight,
                                               const std::function<bool(const Element&)>& accept = {});

}  // namespace platform::reader
