#pragma once
// What the device's photo pickers share as screens: each is presented modally, shows
// only its title and a "取消" button headless, and is found on screen by its class.

#include <functional>
#include <memory>
#include <string>

#include "controllers/Application.h"
#include "controllers/ViewController.h"
#include "controllers/Window.h"
#include "views/View.h"

namespace platform {

// The picker's view over the whole screen: `title` on a white (or, for the camera,
// black) ground and "取消" at the top right, whose tap runs `cancel`.
std::shared_ptr<View> makePickerScreenView(const std::string& title, bool dark, std::function<void()> cancel);

// Throws std::logic_error unless `picker` is presented.
void requirePresented(const ViewController& picker);

// The topmost screen of class T in the key window's presentation chain, or none.
template <class T>
std::shared_ptr<T> topmostPresented() {
  auto window = Application::shared().keyWindow();
  if (!window) return nullptr;
  std::shared_ptr<T> found;
  for (auto vc = window->rootViewController(); vc; vc = vc->presentedViewController()) {
    if (auto picker = std::dynamic_pointer_cast<T>(vc)) found = picker;
  }
  return found;
}

}  // namespace platform
