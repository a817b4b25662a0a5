#pragma once
// The badge of the tab shell's chat tab: the instant-messaging unread count of the
// conversations the badge counts, as "%d", and none below 1.

#include <cstddef>

#include "controllers/TabBarController.h"
#include "core/NotificationCenter.h"

inline constexpr std::size_t kChatTab = 1;

void setChatBadge(platform::TabBarController& tabs, int unread);
// The same look on one tab item: "%d", none below 1.
void setUnreadBadge(platform::TabBarItem& item, int unread);
// Sets the badge from the kit's unread count now.
void updateChatBadge(platform::TabBarController& tabs);

// While it lives, the signed-in tab shell's chat badge is set again (updateChatBadge)
// each time the kit takes in an account's kept conversations, whichever tab shows: a
// relaunch's unread conversations show on the chat tab before it is first opened, as
// the ones that arrive do once it has been.
class ChatBadgeFollower {
 public:
  ChatBadgeFollower();
  ~ChatBadgeFollower();
  ChatBadgeFollower(const ChatBadgeFollower&) = delete;
  ChatBadgeFollower& operator=(const ChatBadgeFollower&) = delete;

 private:
  platform::ObserverId observer_;
};
