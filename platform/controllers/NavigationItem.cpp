/*
 * Builds bar button items from a title or an image with an optional action, runs that action on a
 * tap, and replaces a navigation item's right items with a single one.
 */
#include "controllers/NavigationItem.h"

namespace platform {

std::shared_ptr<BarButtonItem> BarButtonItem::withTitle(std::string title, std::function<void()> action) {
  auto item = std::make_shared<BarButtonItem>();
  item->title_ = std::move(title);
  item->action_ = std::move(action);
  return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::withImage(std::string imageName, std::function<void()> action) {
  auto item = std::make_shared<BarButtonItem>();
  item->imageName_ = std::move(imageName);
  item->action_ = std::move(action);
  return item;
}

bool BarButtonItem::tap() {
  // A disabled item, or one with no action, returns false and runs nothing.
  if (!enabled_ || !action_) return false;
  auto action = action_;  // the action may replace the item's action or drop the item
  action();
  return true;
}

void NavigationItem::setRightBarButtonItem(std::shared_ptr<BarButtonItem> item) {
  right_.clear();
  // A null item leaves the list empty, so rightBarButtonItem then gives none.
  if (item) right_.push_back(std::move(item));
}

}  // namespace platform
