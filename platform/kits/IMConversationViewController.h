#pragma once
// The instant-messaging kit's conversation screen, which an app extends: the messages
// of one conversation as a list, and the kit's own input bar at the bottom (a text
// field "输入消息" and a "发送" button).
//
// The opener sets the conversation type, the target id (the other user's id), the
// user name and the title before the push. Each message cell shows its text and, when
// `displayUserNameInCell` is on, the sender's name above it: the name the message
// carries, else the kit's entry for the sender (the current user's own, a cached one,
// or the user-info source's answer, as the conversation list asks), else the sender's
// id until an entry comes: then the messages are drawn again.
//
// Before a message cell is shown the screen's willDisplayMessageCell hook runs with
// the cell, whose kind and direction say what it holds; the app may restyle it there.
//
// The kit's appearance steps: before appearing it mutes the alert for this
// conversation, restores the conversation's saved draft into the input and clears it;
// once shown it marks the conversation as shown and its messages as read; before
// disappearing it lifts the mute, marks the messages read again, marks the
// conversation as not shown, saves the trimmed input as the draft and ends editing.
// The base lifecycle runs them; a subclass that overrides a lifecycle step calls the
// base or the step it wants.
//
// Messages: the conversation's stored messages when the view loads, then those the
// kit receives for it (heard on the delivery thread, shown on the user-interface
// thread). "发送" hands the input to the kit, and the message shows at once with the
// mark "发送中" until the relay takes it, or "发送失败" when it cannot. A test may also
// hand a message to the screen alone with receiveMessage.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "controllers/ViewController.h"
#include "core/NotificationCenter.h"
#include "kits/IMKitObservers.h"
#include "kits/IMMessage.h"
#include "views/Button.h"
#include "views/Label.h"
#include "views/TableView.h"
#include "views/TextField.h"

namespace platform {

struct IMChatMessage {
  IMMessageKind kind = IMMessageKind::text;
  IMMessageDirection direction = IMMessageDirection::receive;
  std::string senderUserId;
  std::string senderName;  // empty: the kit's entry for the sender
  std::string text;        // a text message's text; a picture's or a voice's caption
  IMSentStatus status = IMSentStatus::received;
  std::int64_t messageId = 0;  // the kit's; 0 for a message the kit never stored

  // A message of the kit as this screen shows it.
  static IMChatMessage of(const IMMessage& message);
};

class IMMessageCell : public TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "IMMessageCell";
  IMMessageCell();
  std::string className() const override { return "IMMessageCell"; }

  IMMessageKind kind = IMMessageKind::text;
  IMMessageDirection direction = IMMessageDirection::receive;
  // The sender's name, hidden unless the screen shows names in cells.
  std::shared_ptr<Label> nameLabel;
  // The message's text.
  std::shared_ptr<Label> messageLabel;
  // "发送中" or "发送失败" beside a sent message not yet taken; hidden otherwise.
  std::shared_ptr<Label> statusLabel;

  void layoutSubviews() override;
};

class IMConversationViewController : public ViewController,
                                     public TableViewDataSource,
                                     public TableViewDelegate {
 public:
  static constexpr double kInputBarHeight = 50;
  static constexpr const char* kInputPlaceholder = "输入消息";
  static constexpr const char* kSendTitle = "发送";
  static constexpr const char* kSendingMark = "发送中";
  static constexpr const char* kFailedMark = "发送失败";

  std::string className() const override { return "IMConversationViewController"; }

  int conversationType = 0;
  std::string targetId;
  std::string userName;
  bool displayUserNameInCell = false;

  // A message of this conversation arrives (from the kit's client, or a test).
  void receiveMessage(IMChatMessage message);
  const std::vector<IMChatMessage>& messages() const { return messages_; }
  // True between the kit's after-appearing and before-disappearing steps.
  bool isConversationShown() const { return shown_; }

  // The kit's views; none before the view loads.
  const std::shared_ptr<TableView>& conversationMessageCollectionView() const { return messageList_; }
  const std::shared_ptr<View>& chatSessionInputBarControl() const { return inputBar_; }
  const std::shared_ptr<TextField>& inputTextField() const { return input_; }

  // ---- Table answers.
  int numberOfRowsInSection(TableView&, int section) override;
  std::shared_ptr<TableViewCell> cellForRow(TableView& table, IndexPath path) override;
  void willDisplayCell(TableView& table, TableViewCell& cell, IndexPath path) override;

 protected:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // Runs before a message cell is shown; the default leaves it as the kit draws it.
  virtual void willDisplayMessageCell(IMMessageCell& /*cell*/, IndexPath /*path*/) {}

  // The kit's own appearance steps (see the header comment).
  void kitWillAppear();
  void kitDidAppear();
  void kitWillDisappear();

 private:
  void send();
  void heardReceivedMessage(const Notification& notification);
  void heardSentMessage(const Notification& notification);
  void heardUserInfoChanged(const Notification& notification);
  void showStatus(std::int64_t messageId, IMSentStatus status);
  std::string senderName(const IMChatMessage& message) const;

  std::vector<IMChatMessage> messages_;
  std::shared_ptr<TableView> messageList_;
  std::shared_ptr<View> inputBar_;
  std::shared_ptr<TextField> input_;
  std::shared_ptr<Button> sendButton_;
  bool shown_ = false;
  IMKitObservers observers_;
};

}  // namespace platform
