#pragma once
// How the content screens open the next screen: pushed on their own stack, with the
// tab bar they hid kept hidden under it.

#include <memory>

#include "controllers/ViewController.h"

void pushKeepingTabBarHidden(platform::ViewController& from, const std::shared_ptr<platform::ViewController>& next,
                             bool animated);
