#pragma once
// What a person cannot see for what lies over it: the front-most cover (FrontCover.h)
// where it and what it holds are drawn opaquely (a picture viewer, a movie player in
// full screen; a dimming layer or a clear layer lets what lies under it show), and the
// keyboard while it is up.

#include "reader/ScreenReading.h"
#include "views/Geometry.h"

namespace platform {
class Window;
}

namespace platform::reader {

// Whether a touch at `p` (window coordinates) lands in `cover` on a view that, with
// everything between it and the cover, is drawn opaquely.
bool drawnOpaquelyAt(Window& window, const View& cover, Point p);

// How far a view shows from where its frame places it, down: the vertical translation
// of its and its holders' transforms (a bar the app moves up over the keyboard with a
// transform shows above it, though its frame still places it under).
double shownOffset(const View& view);

// Marks each element of the key window's reading that lies wholly under one of them
// (Element::covered), and adds the keyboard while it is up.
void markCovered(Window& window, ScreenReading& reading);

}  // namespace platform::reader
