#include "app/ChatBadge.h"

#include <string>

#include "app/AppDelegate.h"
#include "core/RunLoop.h"
#include "kits/IMKit.h"

void setChatBadge(platform::TabBarController& tabs, int unread) {
  const auto& stacks = tabs.viewControllers();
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

ChatBadgeFollower::ChatBadgeFollower()
    // Heard on the kit's thread; it holds nothing, so a call after it has gone is harmless.
    : observer_(platform::NotificationCenter::defaultCenter().addObserver(
          platform::IMKit::kConversationsRestoredNotification, nullptr, [](const platform::Notification&) {
            platform::RunLoop::main().post([] {
              auto app = AppDelegate::shared();
              if (app && app->myTabar) updateChatBadge(*app->myTabar);
            });
          })) {}

ChatBadgeFollower::~ChatBadgeFollower() { platform::NotificationCenter::defaultCenter().removeObserver(observer_); }
