#pragma once
// Shared set-up of the shared-view tests: a virtual clock, a fresh application on a
// 320 x 568 screen, and a key window whose root screen a test can put views on.

#include <gtest/gtest.h>

#include <memory>

#include "controllers/Application.h"
#include "controllers/Screen.h"
#include "controllers/ViewController.h"
#include "controllers/Window.h"
#include "core/RunLoop.h"
#include "views/Image.h"

namespace ui_testing {

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::RunLoop::main().reset(clock);
    platform::Application::shared().reset();
    platform::Screen::main().setSize({320, 568});
  }
  void TearDown() override {
    platform::Application::shared().reset();
    platform::ImageRegistry::shared().clear();
    platform::RunLoop::main().reset(clock);
  }

  // A key window showing `root` (a plain screen unless given); its view is the
  // window's first subview, where pop-overs go.
  void showWindow(std::shared_ptr<platform::ViewController> screen = nullptr) {
    root = screen ? std::move(screen) : std::make_shared<platform::ViewController>();
    window = std::make_shared<platform::Window>();
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    platform::RunLoop::main().runUntilIdle();
  }

  std::shared_ptr<platform::VirtualClock> clock = std::make_shared<platform::VirtualClock>();
  std::shared_ptr<platform::Window> window;
  std::shared_ptr<platform::ViewController> root;
};

}  // namespace ui_testing
