/*
 * Pushes `next` onto the opener's navigation stack with its bottom bar hidden; when the opener has
 * no stack, nothing happens.
 */
#include "expert/ContentPush.h"

#include "controllers/NavigationController.h"

void pushKeepingTabBarHidden(platform::ViewController& from, const std::shared_ptr<platform::ViewController>& next,
                             bool animated) {
  next->setHidesBottomBarWhenPushed(true);
  if (auto stack = from.navigationController()) stack->pushViewController(next, animated);
}
