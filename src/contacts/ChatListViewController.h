#pragma once
// The root screen of the second tab, "通讯录": the chat tab. For now a titled screen
// that shows the tab bar whenever it comes into view.

#include "controllers/ViewController.h"

class ChatListViewController : public platform::ViewController {
 public:
  ChatListViewController();

 protected:
  void viewWillAppear(bool animated) override;
};
