/*
 * Extends the kit's conversation screen. privateChat builds a ready-to-push private conversation.
 * viewDidLoad turns the app's keyboard manager off and the destructor turns it back on.
 * willDisplayMessageCell colours each text message by its direction.
 */
#include "contacts/ChatViewController.h"

#include "app/AppDelegate.h"
#include "controllers/KeyboardManager.h"
#include "kits/IMKit.h"
#include "ui/BarItems.h"

namespace {

const platform::Color kReceivedText = platform::Color::rgb(112, 112, 112);

}  // namespace

std::shared_ptr<ChatViewController> ChatViewController::privateChat(const std::string& targetId,
                                                                    const std::string& name) {
  auto chat = std::make_shared<ChatViewController>();
  chat->conversationType = platform::IMConversation::privateChat;
  chat->targetId = targetId;
  chat->userName = name;
  chat->setTitle(name);
  return chat;
}

ChatViewController::~ChatViewController() {
  // The flag means the switches are restored only for a screen whose view loaded; a screen
  // destroyed before loading never turned them off.
  if (keyboardManagerOff_) platform::KeyboardManager::shared().setAllSwitches(true);
}

void ChatViewController::viewDidLoad() {
  IMConversationViewController::viewDidLoad();
  addBackItem(*this);
  platform::KeyboardManager::shared().setAllSwitches(false);
  keyboardManagerOff_ = true;
  app = AppDelegate::shared();
  displayUserNameInCell = true;
}

void ChatViewController::viewWillAppear(bool animated) {
  IMConversationViewController::viewWillAppear(animated);
}

void ChatViewController::willDisplayMessageCell(platform::IMMessageCell& cell, platform::IndexPath) {
  // Cells of any other kind keep the kit's own colours.
  if (cell.kind != platform::IMMessageKind::text) return;
  const bool sent = cell.direction == platform::IMMessageDirection::send;
  cell.messageLabel->setTextColor(sent ? platform::Color::white() : kReceivedText);
}
