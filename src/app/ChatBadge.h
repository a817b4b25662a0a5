#pragma once
// The badge of the tab shell's chat tab: the instant-messaging unread count of the
// conversations the badge counts, as "%d", and none below 1.

#include <cstddef>

#include "controllers/TabBarController.h"

inline constexpr std::size_t kChatTab = 1;

void setChatBadge(platform::TabBarController& tabs, int unread);
// The same look on one tab item: "%d", none below 1.
void setUnreadBadge(platform::TabBarItem& item, int unread);
// Sets the badge from the kit's unread count now.
void updateChatBadge(platform::TabBarController& tabs);
