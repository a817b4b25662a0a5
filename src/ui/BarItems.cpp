/*
 * Makes the white back item and puts it on a screen's bar, where a tap pops that screen only while
 * it is on top of its navigation stack.
 */
#include "ui/BarItems.h"

#include "controllers/NavigationController.h"

std::shared_ptr<platform::BarButtonItem> makeBackItem(std::function<void()> action) {
  auto item = platform::BarButtonItem::withImage("fanhui", std::move(action));
  item->setStyle(platform::BarButtonItemStyle::plain);
  item->setTintColor(platform::Color::white());
  return item;
}

void addBackItem(platform::ViewController& screen) {
  // The action holds the screen weakly, so a tap after the screen is gone does nothing.
  auto weak = screen.weakThis<platform::ViewController>();
  screen.navigationItem().setLeftBarButtonItem(makeBackItem([weak] {
    if (auto shown = weak.lock()) popIfOnTop(*shown);
  }));
}

void popIfOnTop(platform::ViewController& screen) {
  auto nav = screen.navigationController();
  if (nav && nav->topViewController().get() == &screen) nav->popViewController(true);
}
