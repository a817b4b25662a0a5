/*
 * The conversation list screen. It reads the kit's conversation records into row models through
 * the kit's dispatch, sets them on the table on the main run loop, and keeps rows, badges and the
 * title in step with the kit's notifications. Each conversation of a collection type is folded
 * into one row that sums their unread counts. Cached names and portraits are laid over a row only
 * when it is drawn or selected. Every notification and refresh reaches the screen through a weak
 * pointer posted to the main loop, so a screen already gone hears nothing.
 */
#include "kits/IMConversationListViewController.h"

#include <algorithm>
#include <map>
#include <utility>

#include "core/RunLoop.h"
#include "kits/IMKit.h"

namespace platform {
namespace {

// The gap between the badge and the content view's right edge.
constexpr double kMargin = 10;
// The side of the square badge, which is centred vertically in the row.
constexpr double kBadgeSize = 20;

bool contains(const std::vector<int>& types, int type) {
  return std::find(types.begin(), types.end(), type) != types.end();
}

std::string collectionTitle(int conversationType) {
  switch (conversationType) {
    case IMConversation::discussion:
      return "讨论组";
    case IMConversation::group:
      return "群组";
    default:
      return "会话";
  }
}

// An id whose info is missing or has an empty name shows as the id itself: info with an empty name
// for "p2" gives "p2".
std::string displayName(const std::optional<IMUserInfo>& info, const std::string& userId) {
  return info && !info->name.empty() ? info->name : userId;
}

// Only a message sent by this user is marked, and only while sending or after failing; a contact
// notification never takes the mark. A failed image gives the mark followed by the image tag.
std::string latestLine(const IMMessage& message) {
  std::string mark;
  if (message.direction == IMMessageDirection::send) {
    if (message.status == IMSentStatus::sending) mark = "[发送中] ";
    if (message.status == IMSentStatus::failed) mark = "[发送失败] ";
  }
  switch (message.kind) {
    case IMMessageKind::image:
      return mark + "[图片]";
    case IMMessageKind::voice:
      return mark + "[语音]";
    case IMMessageKind::contactNotification:
      return "[好友请求]";
    case IMMessageKind::text:
      break;
  }
  return mark + message.text;
}

// The row with the partner's and the sender's names and the portrait as the kit's
// cache now holds them: entries refreshed since the list was read show at once.
IMConversationModel withCachedEntries(IMConversationModel model) {
  // Only normal and public-service rows take the partner's name and portrait; collection and
  // customization rows keep the titles readList gave them. The portrait is taken even when the
  // cached name is empty.
  IMKit& kit = IMKit::shared();
  if (model.kind == IMConversationModelKind::normal || model.kind == IMConversationModelKind::publicService) {
    if (auto partner = kit.cachedUserInfo(model.targetId)) {
      if (!partner->name.empty()) model.conversationTitle = partner->name;
      model.portraitUri = partner->portraitUri;
    }
  }
  // The sender's name changes only when the cache holds one that is not empty.
  if (auto sender = kit.cachedUserInfo(model.senderUserId); sender && !sender->name.empty()) {
    model.senderUserName = sender->name;
  }
  return model;
}

}  // namespace

// The badge starts hidden; cellForRow shows it once a row has at least one unread message.
IMConversationCell::IMConversationCell() : TableViewCell(TableViewCellStyle::subtitle, kReuseIdentifier) {
  badgeLabel = std::make_shared<Label>();
  badgeLabel->setFont(Font::system(11));
  badgeLabel->setTextColor(Color::white());
  badgeLabel->setBackgroundColor(Color::rgb(255, 59, 48));
  badgeLabel->setTextAlignment(TextAlignment::center);
  badgeLabel->setHidden(true);
  contentView()->addSubview(badgeLabel);
  setImageSize(kPortraitSize);
}

void IMConversationCell::layoutSubviews() {
  TableViewCell::layoutSubviews();
  const Rect bounds = contentView()->bounds();
  // Right-aligned with kMargin to spare: in a 320 by 60 content view the badge sits at x 290, y
  // 20.
  badgeLabel->setFrame({bounds.width() - kBadgeSize - kMargin, (bounds.height() - kBadgeSize) / 2, kBadgeSize, kBadgeSize});
}

// The table's data source and delegate are the screen itself through sharedThis, so the screen
// must already be held by a shared_ptr.
void IMConversationListViewController::viewDidLoad() {
  table_ = std::make_shared<TableView>(view()->bounds());
  table_->setRowHeight(kRowHeight);
  auto self = sharedThis<IMConversationListViewController>();
  table_->setDataSource(std::static_pointer_cast<TableViewDataSource>(self));
  table_->setDelegate(std::static_pointer_cast<TableViewDelegate>(self));
  view()->addSubview(table_);

  // A 100 by 100 picture on the table, centred across and 120 down, hidden until
  // checkEmptyConversationView finds the list empty.
  emptyView_ = std::make_shared<ImageView>(Image::named(kEmptyPicture));
  emptyView_->setFrame({(view()->bounds().width() - 100) / 2, 120, 100, 100});
  emptyView_->setHidden(true);
  table_->addSubview(emptyView_);
}

// Each handler below posts its work to the main loop before it touches the screen.
void IMConversationListViewController::hearTheKit() {
  auto self = sharedThis<IMConversationListViewController>();
  observers_.observe(self, IMKit::kReceivedMessageNotification, &IMConversationListViewController::heardReceivedMessage);
  observers_.observe(self, IMKit::kSentMessageNotification, &IMConversationListViewController::heardSentMessage);
  observers_.observe(self, IMKit::kConnectionStatusNotification, &IMConversationListViewController::heardConnectionStatus);
  observers_.observe(self, IMKit::kConversationsRestoredNotification,
                     &IMConversationListViewController::heardConversationsRestored);
}

// shown_ decides whether a sent message refreshes the list (heardSentMessage).
void IMConversationListViewController::viewWillAppear(bool) {
  shown_ = true;
  refreshConversationTableViewIfNeeded();
  showConnectionStatus(IMKit::shared().connectionStatus());
}

// The empty view stays hidden until the next list is set.
void IMConversationListViewController::viewWillDisappear(bool) {
  shown_ = false;
  if (table_) table_->hideRowActions();
  if (emptyView_) emptyView_->setHidden(true);
}

// Records come in the kit's order. The first record of a collection type makes that type's row,
// and later ones only add to its unread count. With groups collected, group A with 2 unread
// followed by group B with 3 gives one group row with 5, whose latest message and sender are A's.
std::vector<IMConversationModel> IMConversationListViewController::readList() const {
  IMKit& kit = IMKit::shared();
  std::vector<IMConversationModel> list;
  std::map<int, std::size_t> collected;  // type -> its collected row
  for (const IMConversationRecord& record : kit.conversationList(displayTypes_)) {
    const int type = record.conversationType;
    if (contains(collectionTypes_, type)) {
      if (auto row = collected.find(type); row != collected.end()) {
        list[row->second].unreadMessageCount += record.unreadCount;
        continue;
      }
      // The index the row will have once it is pushed at the end of this pass.
      collected[type] = list.size();
    }
    IMConversationModel model;
    model.conversationType = type;
    model.targetId = record.targetId;
    model.latest = record.latest;
    model.unreadMessageCount = record.unreadCount;
    model.senderUserId = record.latest.senderUserId;
    model.senderUserName = displayName(kit.userInfo(model.senderUserId), model.senderUserId);
    if (contains(collectionTypes_, type)) {
      model.kind = IMConversationModelKind::collection;
      model.conversationTitle = collectionTitle(type);
    } else if (type == IMConversation::system && record.latest.kind == IMMessageKind::contactNotification) {
      model.kind = IMConversationModelKind::customization;
      model.conversationTitle = displayName(kit.userInfo(record.latest.sourceUserId), record.latest.sourceUserId);
    } else {
      model.kind = type == IMConversation::publicService || type == IMConversation::appService
                       ? IMConversationModelKind::publicService
                       : IMConversationModelKind::normal;
      const auto partner = kit.userInfo(record.targetId);
      model.conversationTitle = displayName(partner, record.targetId);
      if (partner) model.portraitUri = partner->portraitUri;
    }
    list.push_back(std::move(model));
  }
  return list;
}

void IMConversationListViewController::refreshConversationTableViewIfNeeded() {
  std::weak_ptr<IMConversationListViewController> weak = weakThis<IMConversationListViewController>();
  IMKit::shared().dispatch([weak] {
    auto self = weak.lock();
    if (!self) return;
    // willReloadTableData also runs within the kit's dispatch, not on the main loop, and may
    // reshape the list before it is set.
    auto list = self->willReloadTableData(self->readList());
    // The screen is let go on the user-interface thread, where it lives.
    RunLoop::main().post([self = std::move(self), list = std::move(list)]() mutable {
      self->setConversationListDataSource(std::move(list));
    });
  });
}

void IMConversationListViewController::setConversationListDataSource(std::vector<IMConversationModel> list) {
  dataSource_ = std::move(list);
  // The subclass hook sees the new list before the table reloads.
  conversationListDataSourceDidSet(dataSource_);
  if (table_) table_->reloadData();
  // From the list just set: a check queued before it landed saw the one before.
  checkEmptyConversationView();
}

void IMConversationListViewController::removeConversationModel(std::size_t index) {
  // An index past the end is ignored. The table is not touched here, so the caller must delete the
  // row itself.
  if (index < dataSource_.size()) dataSource_.erase(dataSource_.begin() + static_cast<std::ptrdiff_t>(index));
}

void IMConversationListViewController::checkEmptyConversationView() {
  if (emptyView_) emptyView_->setHidden(!dataSource_.empty());
}

void IMConversationListViewController::didReceiveMessageNotification(const IMMessage& message, int left) {
  std::weak_ptr<IMConversationListViewController> weak = weakThis<IMConversationListViewController>();
  // The message is copied into the posted task; `left` counts the messages of its batch still to
  // come.
  RunLoop::main().post([weak, message, left] {
    if (auto self = weak.lock()) self->handleReceivedMessage(message, left);
  });
}

void IMConversationListViewController::handleReceivedMessage(const IMMessage&, int left) {
  // A batch is read once, after its last message.
  if (left > 0) return;
  refreshThenTellUnread();
}

void IMConversationListViewController::refreshThenTellUnread() {
  // Before the view has loaded, only the unread count is told.
  if (isViewLoaded()) refreshConversationTableViewIfNeeded();
  std::weak_ptr<IMConversationListViewController> weak = weakThis<IMConversationListViewController>();
  // After the re-read has been set: the kit's thread answers in order.
  IMKit::shared().dispatch([weak] {
    RunLoop::main().post([weak] {
      if (auto self = weak.lock()) self->notifyUpdateUnreadMessageCount();
    });
  });
}

void IMConversationListViewController::heardReceivedMessage(const Notification& notification) {
  const auto* message = notification.value<IMMessage>("message");
  const auto* left = notification.value<int>("left");
  // A notification without "left" counts as the last of its batch and refreshes at once; one
  // without a message is ignored.
  if (message) didReceiveMessageNotification(*message, left ? *left : 0);
}

void IMConversationListViewController::heardSentMessage(const Notification&) {
  std::weak_ptr<IMConversationListViewController> weak = weakThis<IMConversationListViewController>();
  RunLoop::main().post([weak] {
    // shown_ is checked when the posted task runs, not when the notification arrives.
    if (auto self = weak.lock(); self && self->shown_) self->refreshConversationTableViewIfNeeded();
  });
}

void IMConversationListViewController::heardConnectionStatus(const Notification& notification) {
  const auto* status = notification.value<IMConnectionStatus>("status");
  if (!status) return;
  std::weak_ptr<IMConversationListViewController> weak = weakThis<IMConversationListViewController>();
  // The status is copied, since the notification may be gone by the time the task runs.
  RunLoop::main().post([weak, status = *status] {
    if (auto self = weak.lock()) self->showConnectionStatus(status);
  });
}

void IMConversationListViewController::heardConversationsRestored(const Notification&) {
  std::weak_ptr<IMConversationListViewController> weak = weakThis<IMConversationListViewController>();
  // A restore refreshes and tells the unread count whether or not the screen is shown.
  RunLoop::main().post([weak] {
    if (auto self = weak.lock()) self->refreshThenTellUnread();
  });
}

void IMConversationListViewController::setShowConnectingStatusOnNavigatorBar(bool on) {
  showConnectionStatus_ = on;
  // Takes effect at once with the kit's current status.
  showConnectionStatus(IMKit::shared().connectionStatus());
}

void IMConversationListViewController::showConnectionStatus(IMConnectionStatus status) {
  // Connecting shows the connecting title, and no network or a wrong token shows the unconnected
  // one. Any other status, or the flag off, puts back the screen's own title.
  if (showConnectionStatus_ && status == IMConnectionStatus::connecting) {
    navigationItem().setTitle(kConnectingTitle);
  } else if (showConnectionStatus_ && (status == IMConnectionStatus::networkUnavailable ||
                                       status == IMConnectionStatus::tokenIncorrect)) {
    navigationItem().setTitle(kUnconnectedTitle);
  } else {
    navigationItem().setTitle(title());
  }
}

int IMConversationListViewController::numberOfRowsInSection(TableView&, int) {
  return static_cast<int>(dataSource_.size());
}

std::shared_ptr<TableViewCell> IMConversationListViewController::cellForRow(TableView& table, IndexPath path) {
  // A reused cell of another class is dropped, and a new one is made.
  auto cell = std::dynamic_pointer_cast<IMConversationCell>(table.dequeueReusableCell(IMConversationCell::kReuseIdentifier));
  if (!cell) cell = std::make_shared<IMConversationCell>();
  // at() throws for a row past the end of the list.
  const IMConversationModel model = withCachedEntries(dataSource_.at(static_cast<std::size_t>(path.row)));
  cell->textLabel()->setText(model.conversationTitle);
  cell->detailTextLabel()->setText(latestLine(model.latest));
  cell->imageView()->setImageURL(model.portraitUri, Image::named(kPortraitPlaceholder));
  cell->badgeLabel->setHidden(model.unreadMessageCount < 1);
  cell->badgeLabel->setText(model.unreadMessageCount < 1 ? "" : std::to_string(model.unreadMessageCount));
  // Places the badge for the row's current bounds.
  cell->layoutSubviews();
  return cell;
}

void IMConversationListViewController::didSelectRow(TableView& table, IndexPath path) {
  table.deselectRow(path, true);
  // The row is deselected even when it is past the end and ignored.
  if (static_cast<std::size_t>(path.row) >= dataSource_.size()) return;
  const IMConversationModel model = withCachedEntries(dataSource_[static_cast<std::size_t>(path.row)]);
  onSelectedTableRow(model.kind, model, path);
}

void IMConversationListViewController::commitEditingStyle(TableView& table, EditingStyle style, IndexPath path) {
  const auto row = static_cast<std::size_t>(path.row);
  if (style != EditingStyle::remove || row >= dataSource_.size()) return;
  // Customized rows are left to the subclass hook, and dataSource_ and the table are not changed
  // here.
  if (dataSource_[row].kind == IMConversationModelKind::customization) {
    didCommitCustomizedRowDeletion(table, style, path);
    return;
  }
  // A copy, since the row is erased below.
  const IMConversationModel model = dataSource_[row];
  IMKit& kit = IMKit::shared();
  if (model.kind == IMConversationModelKind::collection) {
    // Removes every conversation of the type the kit lists now, which may include ones that came
    // in after the list was read.
    for (const IMConversationRecord& record : kit.conversationList({model.conversationType})) {
      kit.removeConversation(record.conversationType, record.targetId);
    }
  } else {
    kit.removeConversation(model.conversationType, model.targetId);
  }
  // The model goes before deleteRows, so the table's row count matches the list.
  removeConversationModel(row);
  table.deleteRows({path}, RowAnimation::fade);
  // Told at once, without waiting for a re-read.
  notifyUpdateUnreadMessageCount();
}

}  // namespace platform
