#pragma once
// The front-most cover on screen, which `tap outside` touches: a layer laid over the
// screen that takes a person's touches instead of what lies under it (a pop-over, the
// sign-in's clear overlay, a dimming layer, a full-screen picture viewer, a movie
// player in full screen, which on the phone lies over the whole window whatever screen
// holds it), and closes on a touch outside its content.
//
// A cover is a view that spans the window's width and its middle, is no screen's own
// view and not the HUD, and is where the hit test lands at some point that a touch
// would otherwise have taken something under it to (not merely a view that holds it:
// a list on its screen hides nothing). Its touch point is one where the hit test finds
// the cover itself, outside what it holds; else one on a view inside it that shows
// nothing of its own (a picture viewer's page around its picture); else, for a cover
// its content fills, one on content that is no control (a picture the viewer shows).
// The views are searched front to back, so the cover in front of the others is found.

#include <memory>
#include <optional>
#include <string>

#include "views/Geometry.h"
#include "views/View.h"

namespace platform {
class Window;
}

namespace platform::reader {

struct FrontCover {
  std::shared_ptr<View> view;
  Point point;  // window coordinates
  // In a person's words (CoverName.h); a movie player in full screen is "the
  // full-screen player".
  std::string name;
  // How a person gets past it: "`tap outside` touches it", or for the full-screen
  // player its own control, "`tap 退出全屏` leaves it".
  std::string way;
  // Whether a person sees nothing of what lies under it where `tap outside` touches
  // it (Covered.h).
  bool hides = false;
};

// None when nothing covers the screen.
std::optional<FrontCover> frontCover(Window& window);
// The front-most cover's view alone, unnamed (naming reads what lies on it); null when
// nothing covers the screen.
std::shared_ptr<View> frontCoverView(Window& window);

// Where a finger touches the screen beside the keyboard while it is up: the point
// nearest above it where the hit test finds nothing a person reads or presses (no
// control, text, picture, row, cell or bar). None while it is down, or when no such
// point shows.
std::optional<Point> besideKeyboard(Window& window);

}  // namespace platform::reader
