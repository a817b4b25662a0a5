#pragma once
// The application delegate with the screens of the layers above it: the tab shell and
// the sign-in stack. The terminal app and the tests make the delegate here.

#include <memory>

#include "app/AppDelegate.h"

std::shared_ptr<AppDelegate> makeAppDelegate();
