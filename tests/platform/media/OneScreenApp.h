#pragma once
// The smallest app a platform test can put views on: a window whose root is one plain
// screen.

#include <memory>

#include "controllers/Application.h"
#include "controllers/ViewController.h"
#include "controllers/Window.h"

namespace platform::testing {

class OneScreenApp : public ApplicationDelegate {
 public:
  bool didFinishLaunching() override {
    window = std::make_shared<Window>();
    screen = std::make_shared<ViewController>();
    window->setRootViewController(screen);
    window->makeKeyAndVisible();
    return true;
  }

  std::shared_ptr<Window> window;
  std::shared_ptr<ViewController> screen;
};

}  // namespace platform::testing
