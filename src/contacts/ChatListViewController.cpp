#include "contacts/ChatListViewController.h"

#include "controllers/TabBarController.h"

ChatListViewController::ChatListViewController() { setTitle("通讯录"); }

void ChatListViewController::viewWillAppear(bool) {
  if (auto tabs = tabBarController()) tabs->tabBar()->setHidden(false);
}
