/*
 * Keeps the back-swipe off on tab roots and while a push runs, and turns it on for a pushed screen
 * once it shows, by acting as its own navigation delegate. On load it also sets the chat badge.
 */
#include "shell/Nav1ViewController.h"

#include "account/MyTableViewController.h"
#include "app/ChatBadge.h"
#include "shell/ClassViewController.h"
#include "contacts/ChatListViewController.h"
#include "controllers/TabBarController.h"

namespace {

// A tab root is recognised by its dynamic type: the class hub, the chat list or the Me screen.
bool isTabRoot(platform::ViewController& screen) {
  return dynamic_cast<MyTableViewController*>(&screen) || dynamic_cast<ChatListViewController*>(&screen) ||
         dynamic_cast<ClassViewController*>(&screen);
}

}  // namespace

void Nav1ViewController::viewDidLoad() {
  setDelegate(std::static_pointer_cast<Nav1ViewController>(shared_from_this()));
  // The root shows without a navigation callback; it is a tab root.
  if (auto top = topViewController()) interactivePopGestureRecognizer()->setEnabled(!isTabRoot(*top));
  if (auto tabs = tabBarController()) updateChatBadge(*tabs);
}

void Nav1ViewController::pushViewController(const std::shared_ptr<platform::ViewController>& vc, bool animated,
                                            std::function<void()> completion) {
  // Turned off before the base push; didShowViewController turns it back on once a non-root screen
  // is shown.
  interactivePopGestureRecognizer()->setEnabled(false);
  platform::NavigationController::pushViewController(vc, animated, std::move(completion));
}

void Nav1ViewController::didShowViewController(platform::NavigationController&, platform::ViewController& shown,
                                               bool) {
  interactivePopGestureRecognizer()->setEnabled(!isTabRoot(shown));
}
