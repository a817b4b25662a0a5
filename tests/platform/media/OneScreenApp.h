#pragma once
// The smallest app a test can put views on: a window whose root is one screen, a plain
// one unless the test makes its own.

#include <memory>

#include "controllers/Application.h"
#include "controllers/ViewController.h"
#include "controllers/Window.h"

namespace platform::testing {

template <class Screen>
class OneScreenAppOf : public ApplicationDelegate {
 public:
  explicit OneScreenAppOf(std::shared_ptr<Screen> root = std::make_shared<Screen>()) : screen(std::move(root)) {}

  bool didFinishLaunching() override {
    window = std::make_shared<Window>();
    window->setRootViewController(screen);
    window->makeKeyAndVisible();
    return true;
  }

  std::shared_ptr<Window> window;
  std::shared_ptr<Screen> screen;
};

using OneScreenApp = OneScreenAppOf<ViewController>;

}  // namespace platform::testing
