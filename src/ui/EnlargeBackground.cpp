/*
 * Finds the enlargement layer on the key window and works out the full-width frame an enlarged
 * picture grows into.
 */
#include "ui/EnlargeBackground.h"

#include "controllers/Application.h"
#include "controllers/Screen.h"
#include "controllers/Window.h"

std::shared_ptr<EnlargeBackground> EnlargeBackground::onKeyWindow() {
  auto window = platform::Application::shared().keyWindow();
  if (!window) return nullptr;
  const auto& subs = window->subviews();
  // Searches from the front, so the topmost layer is found.
  for (auto it = subs.rbegin(); it != subs.rend(); ++it) {
    if (auto layer = std::dynamic_pointer_cast<EnlargeBackground>(*it)) return layer;
  }
  return nullptr;
}

std::optional<platform::Rect> EnlargeBackground::fullWidthFrame(platform::Size size) {
  if (size.width <= 0) return std::nullopt;
  const double W = platform::Screen::main().width();
  const double H = platform::Screen::main().height();
  // Keeps the aspect ratio: a 200 by 100 picture on a 375 by 667 screen gets a height of 187.5 and
  // a y of 239.75.
  const double height = W * size.height / size.width;
  return platform::Rect{0, (H - height) / 2, W, height};
}
