#pragma once
// The bar items nearly every pushed screen shows.

#include <functional>
#include <memory>

#include "controllers/NavigationItem.h"
#include "controllers/ViewController.h"

// The back item: the picture "fanhui" tinted white, running `action`.
std::shared_ptr<platform::BarButtonItem> makeBackItem(std::function<void()> action);
// Puts the back item on `screen`'s bar; it pops `screen` with animation when `screen`
// is the top of its stack.
void addBackItem(platform::ViewController& screen);
// Pops `screen` with animation when it is the top of its stack; never its opener.
void popIfOnTop(platform::ViewController& screen);
