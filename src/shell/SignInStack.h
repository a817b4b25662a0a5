#pragma once
// A new sign-in screen at the root of a navigation stack of its own, styled for the
// road that shows it: every bar of the app takes the background picture "daohanglan",
// and this stack's bar shows its title in white system font of `titleSize` points and
// its items in white.

#include <memory>

#include "controllers/NavigationController.h"

std::shared_ptr<platform::NavigationController> makeSignInStack(double titleSize);
