#pragma once
// The front-most cover on screen, which `tap outside` touches: a layer laid over the
// screen that takes a person's touches instead of what lies under it (a pop-over, the
// sign-in's clear overlay, a dimming layer, a full-screen picture viewer), and closes
// on a touch outside its content.
//
// A cover is a view that spans the window's width and its middle, is no screen's own
// view and not the HUD, and is where the hit test lands at some point that a touch
// would otherwise have taken something under it to (not merely a view that holds it:
// a list on its screen hides nothing). Its touch point is one where the hit test finds
// the cover itself, outside what it holds; for a cover its content fills (a picture
// viewer's pages), one on a view inside it that shows nothing of its own. The views
// are searched front to back, so the cover in front of the others is found.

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
  // In a person's words (CoverName.h).
  std::string name;
};

// None when nothing covers the screen.
std::optional<FrontCover> frontCover(Window& window);

}  // namespace platform::reader
