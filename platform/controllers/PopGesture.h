#pragma once
// The two back-swipes of a navigation stack, attached to the stack's view. The system's
// edge swipe (interactivePopGestureRecognizer) has an enabled flag and a delegate that
// may refuse it; the full-screen back-swipe works from anywhere on the screen. Either
// begins only on a pushed screen and never while a push or pop is under way, and then
// pops the top screen with animation.

#include "views/GestureRecognizer.h"

namespace platform {

class PopGestureRecognizer : public GestureRecognizer {
 public:
  std::string className() const override { return "UIScreenEdgePanGestureRecognizer"; }
};

class FullscreenPopGestureRecognizer : public GestureRecognizer {
 public:
  std::string className() const override { return "UIPanGestureRecognizer"; }
};

}  // namespace platform
