/*
 * Sets the chat tab's badge text from an unread count, either one that is passed in or one read
 * from the kit for the badge conversation types.
 */
#include "app/ChatBadge.h"

#include <string>

#include "app/AppDelegate.h"
#include "kits/IMKit.h"

void setChatBadge(platform::TabBarController& tabs, int unread) {
  const auto& stacks = tabs.viewControllers();
  // A shell with fewer than two tabs has no chat tab, so nothing is set.
  if (stacks.size() <= kChatTab) return;
  setUnreadBadge(*stacks[kChatTab]->tabBarItem(), unread);
}

void setUnreadBadge(platform::TabBarItem& item, int unread) {
  if (unread < 1) {
    item.badgeValue.reset();
  } else {
    item.badgeValue = std::to_string(unread);
  }
}

void updateChatBadge(platform::TabBarController& tabs) {
  setChatBadge(tabs, platform::IMKit::shared().unreadCount(AppDelegate::badgeConversationTypes()));
}
