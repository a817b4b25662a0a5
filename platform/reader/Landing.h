#pragma once
// Whether a person's finger reaches what it means to touch, and what takes the touch
// instead when it does not: the console asks this before every command that touches
// the screen, so that it can wait for a toast to pass and refuse what stays covered.
//
// A landing is where the finger comes down and the view it means to reach there (for
// a bar item or a tab, the bar). A touch there reaches it when the window's hit-testing
// finds that view or one inside it, or one holding it (a label leaves its touch to its
// row), or a bare control lying over it (a clear button across a choice is how that
// label is touched). Anything else the hit test finds takes the touch and covers it,
// clear or not:
// - the HUD: a toast (which passes by itself in about a second) or the busy spinner;
// - a popup's layer (a pop-over, the popup presenter's dimming layer);
// - the keyboard, while it is up, over the foot of the window;
// - what lies over it (a bar over the lower end of a list, a full-screen picture viewer,
//   a dimming layer, a clear overlay), named by the outermost view over the target
//   that does not hold it.

#include <memory>
#include <optional>
#include <string>

#include "reader/Locator.h"
#include "reader/ScreenReading.h"

namespace platform::reader {

struct Landing {
  Point point;  // window coordinates
  std::shared_ptr<View> target;
};

struct Cover {
  // In a person's words: the toast "已发送", the busy spinner "正在加载", a popup, the
  // keyboard, what lies over it (button: 全选; button: 确定).
  std::string name;
  // A toast, which goes by itself.
  bool passes = false;
  // How a person gets past it, when there is a way: the front-most cover's when it is,
  // or lies in, that cover ("`tap outside` touches it", FrontCover.h), "`tap outside`
  // touches the screen above it" (the keyboard), "scrolling down brings it out" (a
  // target in a list that something beside the list lies over).
  std::string way;
};

// What takes a touch at the landing instead of its target; none when the touch
// reaches it, or there is no key window on screen.
std::optional<Cover> coverAt(const Landing& landing);

// Where a tap on the match lands (InSight.h's reachablePoint), on its view or bar;
// none for an element with neither.
std::optional<Landing> landingOn(const Match& match);

// Where each of the other touching actions of Person.h and Pickers.h lands, on the
// screen as it is now; none when there is nothing for it to touch (the action then
// fails with its own reason).
std::optional<Landing> barItemLanding(BarSide side);
std::optional<Landing> tabLanding(const std::string& title);
std::optional<Landing> rowLanding(const std::string& text);
std::optional<Landing> listLanding();
std::optional<Landing> wheelLanding();
std::optional<Landing> fieldLanding(const Locator& field);

}  // namespace platform::reader
