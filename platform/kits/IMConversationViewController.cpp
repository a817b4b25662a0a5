#include "kits/IMConversationViewController.h"

#include "controllers/Screen.h"
#include "core/RunLoop.h"
#include "core/TrimSpaces.h"
#include "kits/IMKit.h"
#include "views/Control.h"

namespace platform {

namespace {
constexpr double kNameHeight = 16;
constexpr double kMargin = 10;
constexpr double kSendWidth = 60;
}  // namespace

IMChatMessage IMChatMessage::of(const IMMessage& message) {
  return IMChatMessage{message.kind, message.direction, message.senderUserId, "",
                       message.text, message.status,    message.messageId};
}

IMMessageCell::IMMessageCell() : TableViewCell(TableViewCellStyle::standard, kReuseIdentifier) {
  setSelectionStyle(SelectionStyle::none);
  nameLabel = std::make_shared<Label>();
  nameLabel->setFont(Font::system(12));
  nameLabel->setTextColor(Color::rgb(128, 128, 128));
  nameLabel->setHidden(true);
  contentView()->addSubview(nameLabel);
  messageLabel = std::make_shared<Label>();
  messageLabel->setFont(Font::system(15));
  messageLabel->setNumberOfLines(0);
  contentView()->addSubview(messageLabel);
  statusLabel = std::make_shared<Label>();
  statusLabel->setFont(Font::system(11));
  statusLabel->setTextColor(Color::rgb(255, 59, 48));
  statusLabel->setHidden(true);
  contentView()->addSubview(statusLabel);
}

void IMMessageCell::layoutSubviews() {
  TableViewCell::layoutSubviews();
  const Rect bounds = contentView()->bounds();
  const double top = nameLabel->isHidden() ? kMargin : kMargin + kNameHeight;
  nameLabel->setFrame({kMargin, kMargin / 2, bounds.width() - 2 * kMargin, kNameHeight});
  messageLabel->setFrame({kMargin, top, bounds.width() - 2 * kMargin, bounds.height() - top - kMargin / 2});
  const TextAlignment side = direction == IMMessageDirection::send ? TextAlignment::right : TextAlignment::left;
  nameLabel->setTextAlignment(side);
  messageLabel->setTextAlignment(side);
  statusLabel->setFrame({kMargin, bounds.height() - kNameHeight - kMargin / 2, bounds.width() / 2, kNameHeight});
}

void IMConversationViewController::viewDidLoad() {
  const double W = Screen::main().width();
  const double H = Screen::main().height();
  view()->setBackgroundColor(Color::rgb(235, 235, 235));
  // Laid out below the bars: the list's height leaves out the bars and the input bar.
  setEdgesForExtendedLayout(0);

  messageList_ = std::make_shared<TableView>(Rect{0, 0, W, H - 64 - kInputBarHeight});
  messageList_->setSeparatorStyle(SeparatorStyle::none);
  messageList_->setRowHeight(64);
  messageList_->setTableFooterView(std::make_shared<View>());
  auto self = sharedThis<IMConversationViewController>();
  messageList_->setDataSource(std::static_pointer_cast<TableViewDataSource>(self));
  messageList_->setDelegate(std::static_pointer_cast<TableViewDelegate>(self));
  view()->addSubview(messageList_);

  inputBar_ = std::make_shared<View>(Rect{0, H - 64 - kInputBarHeight, W, kInputBarHeight});
  inputBar_->setBackgroundColor(Color::rgb(248, 248, 248));
  input_ = std::make_shared<TextField>(Rect{kMargin, 8, W - kSendWidth - 3 * kMargin, kInputBarHeight - 16});
  input_->setPlaceholder(kInputPlaceholder);
  inputBar_->addSubview(input_);
  sendButton_ = std::make_shared<Button>(ButtonType::custom, Rect{W - kSendWidth - kMargin, 8, kSendWidth, kInputBarHeight - 16});
  sendButton_->setTitle(kSendTitle);
  sendButton_->setTitleColor(Color::rgb(0, 122, 255));
  onTap(*sendButton_, this, "send", &IMConversationViewController::send);
  inputBar_->addSubview(sendButton_);
  view()->addSubview(inputBar_);

  for (const IMMessage& stored : IMKit::shared().messages(conversationType, targetId)) {
    messages_.push_back(IMChatMessage::of(stored));
  }
  observers_.observe(self, IMKit::kReceivedMessageNotification, &IMConversationViewController::heardReceivedMessage);
  observers_.observe(self, IMKit::kSentMessageNotification, &IMConversationViewController::heardSentMessage);
  observers_.observe(self, IMKit::kUserInfoChangedNotification, &IMConversationViewController::heardUserInfoChanged);
}

void IMConversationViewController::heardUserInfoChanged(const Notification& notification) {
  const auto* userId = notification.value<std::string>("userId");
  if (!userId) return;
  std::weak_ptr<IMConversationViewController> weak = weakThis<IMConversationViewController>();
  RunLoop::main().post([weak, userId = *userId] {
    auto self = weak.lock();
    if (!self || !self->displayUserNameInCell || !self->messageList_) return;
    for (const IMChatMessage& held : self->messages_) {
      if (held.senderUserId != userId || !held.senderName.empty()) continue;
      self->messageList_->reloadData();
      return;
    }
  });
}

void IMConversationViewController::heardReceivedMessage(const Notification& notification) {
  const auto* message = notification.value<IMMessage>("message");
  if (!message || message->conversationType != conversationType || message->targetId != targetId) return;
  IMChatMessage shown = IMChatMessage::of(*message);
  std::weak_ptr<IMConversationViewController> weak = weakThis<IMConversationViewController>();
  RunLoop::main().post([weak, shown = std::move(shown)]() mutable {
    auto self = weak.lock();
    if (!self) return;
    for (const IMChatMessage& held : self->messages_) {
      if (held.messageId == shown.messageId) return;  // already read from the store at load
    }
    self->receiveMessage(std::move(shown));
    if (self->shown_) IMKit::shared().clearMessagesUnreadStatus(self->conversationType, self->targetId);
  });
}

void IMConversationViewController::heardSentMessage(const Notification& notification) {
  const auto* message = notification.value<IMMessage>("message");
  if (!message || message->conversationType != conversationType || message->targetId != targetId) return;
  std::weak_ptr<IMConversationViewController> weak = weakThis<IMConversationViewController>();
  RunLoop::main().post([weak, id = message->messageId, status = message->status] {
    if (auto self = weak.lock()) self->showStatus(id, status);
  });
}

void IMConversationViewController::showStatus(std::int64_t messageId, IMSentStatus status) {
  for (IMChatMessage& message : messages_) {
    if (message.messageId != messageId || message.status == status) continue;
    message.status = status;
    if (messageList_) messageList_->reloadData();
  }
}

void IMConversationViewController::viewWillAppear(bool) { kitWillAppear(); }
void IMConversationViewController::viewDidAppear(bool) { kitDidAppear(); }
void IMConversationViewController::viewWillDisappear(bool) { kitWillDisappear(); }

void IMConversationViewController::kitWillAppear() {
  IMKit& kit = IMKit::shared();
  kit.setAlertMuted(conversationType, targetId, true);
  const std::string saved = kit.draft(conversationType, targetId);
  if (!saved.empty() && input_) input_->setText(saved);
  kit.saveDraft(conversationType, targetId, "");
}

void IMConversationViewController::kitDidAppear() {
  shown_ = true;
  IMKit& kit = IMKit::shared();
  kit.setConversationShown(conversationType, targetId, true);
  kit.clearMessagesUnreadStatus(conversationType, targetId);
}

void IMConversationViewController::kitWillDisappear() {
  IMKit& kit = IMKit::shared();
  kit.setAlertMuted(conversationType, targetId, false);
  kit.clearMessagesUnreadStatus(conversationType, targetId);
  shown_ = false;
  kit.setConversationShown(conversationType, targetId, false);
  if (!input_) return;
  kit.saveDraft(conversationType, targetId, std::string(trimSpaces(input_->text())));
  input_->resignFirstResponder();
}

void IMConversationViewController::receiveMessage(IMChatMessage message) {
  messages_.push_back(std::move(message));
  if (messageList_) messageList_->reloadData();
}

void IMConversationViewController::send() {
  const std::string text(trimSpaces(input_->text()));
  if (text.empty()) return;
  const IMMessage stored = IMKit::shared().sendMessage(conversationType, targetId, text);
  input_->setText("");
  receiveMessage(IMChatMessage::of(stored));
}

std::string IMConversationViewController::senderName(const IMChatMessage& message) const {
  if (!message.senderName.empty()) return message.senderName;
  IMKit& kit = IMKit::shared();
  auto me = kit.currentUserInfo();
  if (message.direction == IMMessageDirection::send && me) return me->name;
  if (auto entry = kit.userInfo(message.senderUserId)) return entry->name;
  return message.senderUserId;
}

int IMConversationViewController::numberOfRowsInSection(TableView&, int) {
  return static_cast<int>(messages_.size());
}

std::shared_ptr<TableViewCell> IMConversationViewController::cellForRow(TableView& table, IndexPath path) {
  auto cell = std::dynamic_pointer_cast<IMMessageCell>(table.dequeueReusableCell(IMMessageCell::kReuseIdentifier));
  if (!cell) cell = std::make_shared<IMMessageCell>();
  const IMChatMessage& message = messages_.at(static_cast<std::size_t>(path.row));
  cell->kind = message.kind;
  cell->direction = message.direction;
  cell->nameLabel->setHidden(!displayUserNameInCell);
  cell->nameLabel->setText(displayUserNameInCell ? senderName(message) : "");
  cell->messageLabel->setText(message.text);
  cell->messageLabel->setTextColor(Color::rgb(0, 0, 0));
  const bool pending = message.direction == IMMessageDirection::send && message.status == IMSentStatus::sending;
  const bool failed = message.direction == IMMessageDirection::send && message.status == IMSentStatus::failed;
  cell->statusLabel->setHidden(!pending && !failed);
  cell->statusLabel->setText(pending ? kSendingMark : failed ? kFailedMark : "");
  cell->layoutSubviews();
  return cell;
}

void IMConversationViewController::willDisplayCell(TableView&, TableViewCell& cell, IndexPath path) {
  if (auto* message = dynamic_cast<IMMessageCell*>(&cell)) willDisplayMessageCell(*message, path);
}

}  // namespace platform
