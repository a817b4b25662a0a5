/*
 * Resolves each look property of a navigation bar from its own setting, falling back to the shared
 * appearance, and takes its title from the top screen of the stack that adopted it.
 */
#include "controllers/NavigationBar.h"

#include "controllers/NavigationController.h"

namespace platform {

NavigationBar::NavigationBar(Rect frame) : View(frame) {}

BarAppearance& NavigationBar::appearance() {
  // One appearance for every bar in the process, made on first use.
  static BarAppearance shared;
  return shared;
}

std::optional<std::string> NavigationBar::backgroundImage() const {
  // A set own value wins over the appearance; setting it back to none falls back again.
  return own_.backgroundImage ? own_.backgroundImage : appearance().backgroundImage;
}

std::optional<Color> NavigationBar::barTintColor() const {
  return own_.barTintColor ? own_.barTintColor : appearance().barTintColor;
}

std::optional<Color> NavigationBar::tintColor() const {
  return own_.tintColor ? own_.tintColor : appearance().tintColor;
}

std::optional<TitleTextAttributes> NavigationBar::titleTextAttributes() const {
  return own_.titleTextAttributes ? own_.titleTextAttributes : appearance().titleTextAttributes;
}

const NavigationItem* NavigationBar::topItem() const {
  // The link is weak and set by NavigationController::adopt, so a bar that was never adopted, or
  // whose stack is gone, has no top item.
  auto nav = navigationController_.lock();
  if (!nav) return nullptr;
  auto top = nav->topViewController();
  return top ? &top->navigationItem() : nullptr;
}

std::optional<std::string> NavigationBar::visibleText() const {
  const NavigationItem* item = topItem();
  // An empty title counts as none.
  if (!item || item->titleView() || item->title().empty()) return std::nullopt;
  return item->title();
}

}  // namespace platform
