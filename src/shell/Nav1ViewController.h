#pragma once
// The navigation stack of every tab of the shell. When it loads it sets the chat tab's
// unread badge; it keeps the system back-swipe off on the tab roots and during a push,
// and on for a pushed screen once it shows.

#include "controllers/NavigationController.h"

class Nav1ViewController : public platform::NavigationController, public platform::NavigationControllerDelegate {
 public:
  void pushViewController(const std::shared_ptr<platform::ViewController>& vc, bool animated,
                          std::function<void()> completion = {}) override;
  void didShowViewController(platform::NavigationController& nav, platform::ViewController& shown,
                             bool animated) override;

 protected:
  void viewDidLoad() override;
};
