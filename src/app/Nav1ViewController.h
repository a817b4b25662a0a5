#pragma once
// The navigation stack of every tab of the shell. When it loads it sets the chat tab's
// unread badge; it keeps the system back-swipe off on the tab roots and during a push,
// and on for a pushed screen once it shows.

#include "controllers/NavigationController.h"

class Nav1ViewController : public platform::NavigationController, public platform::NavigationControllerDelegate {
 public:
  // The index of the chat tab, whose item shows the unread badge.
  static constexpr std::size_t kChatTab = 1;

  void pushViewController(const std::shared_ptr<platform::ViewController>& vc, bool animated,
                          std::function<void()> completion = {}) override;
  void didShowViewController(platform::NavigationController& nav, platform::ViewController& shown,
                             bool animated) override;

  // The badge of the chat tab's item: the unread count as "%d", none below 1.
  static void setChatBadge(platform::TabBarController& tabs, int unread);

 protected:
  void viewDidLoad() override;
};
