#pragma once
// The screen of one conversation: the kit's conversation screen with the app's back
// item, the senders' names in the cells, and the text of text messages coloured by
// direction (white sent, grey received). The kit's input bar manages its own keyboard,
// so the app's keyboard manager is off from this screen's load until it is destroyed,
// also under screens pushed over it.

#include <memory>
#include <string>

#include "kits/IMConversationViewController.h"

class AppDelegate;

class ChatViewController : public platform::IMConversationViewController {
 public:
  ChatViewController() { setHidesBottomBarWhenPushed(true); }
  // A private conversation with `targetId`, its bar titled with `name`.
  static std::shared_ptr<ChatViewController> privateChat(const std::string& targetId, const std::string& name);

  ~ChatViewController() override;

  std::weak_ptr<AppDelegate> app;

 protected:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void willDisplayMessageCell(platform::IMMessageCell& cell, platform::IndexPath path) override;

 private:
  bool keyboardManagerOff_ = false;
};
