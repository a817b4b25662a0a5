/*
 * Turns the kit's conversation list into the chat tab's two-page screen and runs its background
 * duties. creatUI puts the role's contacts panel on page 0 and moves the kit's table to page 1.
 * viewWillAppear updates the badge and, once per screen, adds two observers. The kit's hooks pass
 * partners and senders to the chat users and queue badge and table work on the main run loop. Each
 * queued task goes through a weak pointer, so a destroyed screen is skipped.
 */
#include "contacts/ChatListViewController.h"

#include <utility>

#include "app/AppDelegate.h"
#include "app/ChatBadge.h"
#include "contacts/AddressBookView.h"
#include "contacts/ChatViewController.h"
#include "controllers/Screen.h"
#include "controllers/TabBarController.h"
#include "core/DebugLog.h"
#include "core/LetGoOnMainThread.h"
#include "core/RunLoop.h"
#include "kits/IMKit.h"

namespace {

using platform::IMConversation::appService;
using platform::IMConversation::discussion;
using platform::IMConversation::group;
using platform::IMConversation::privateChat;
using platform::IMConversation::publicService;

constexpr double kTabBarHeight = 49;

}  // namespace

ChatListViewController::ChatListViewController(Made made)
    : IMConversationListViewController(made), app(AppDelegate::shared()) {
  setTitle("通讯录");
}

std::vector<int> ChatListViewController::displayedTypes() {
  return {privateChat, discussion, appService, publicService, group, platform::IMConversation::system};
}

void ChatListViewController::viewDidLoad() {
  IMConversationListViewController::viewDidLoad();
  setTitle("通讯录");
  // The kit's empty-list view starts hidden; onClick hides it again whenever a page other than 0
  // is chosen.
  emptyConversationView()->setHidden(true);
  setEdgesForExtendedLayout(0);
  conversationListTableView()->setTableFooterView(std::make_shared<platform::View>());
  setDisplayConversationTypes(displayedTypes());
  setCollectionConversationType({group, discussion});
  creatUI();
}

void ChatListViewController::creatUI() {
  tabView = std::make_shared<ThreeBtn_zq>(view()->bounds(), std::vector<std::string>{"通讯录", "消息"});
  tabView->delegata = std::static_pointer_cast<ThreeBtn_zqDelegata>(sharedThis<ChatListViewController>());
  view()->addSubview(tabView);

  const double W = platform::Screen::main().width();
  const double pageHeight = tabView->scr->frame().height();
  auto delegate = app.lock();
  std::shared_ptr<AddressBookView> panel;
  const platform::Rect frame{0, 0, W, pageHeight};
  // A teacher session gets AddressBookView. Any other session, including one with no delegate or
  // no user info, gets AddressTeaBookView.
  if (delegate && delegate->userInfo && delegate->userInfo->isTeacher()) {
    panel = std::make_shared<AddressBookView>(frame);
  } else {
    panel = std::make_shared<AddressTeaBookView>(frame);
  }
  // The panel pushes its lists on this screen's navigation stack. It holds the screen weakly, so
  // the panel never keeps the screen alive.
  panel->chatDelegate = weakThis<ChatListViewController>();
  contactsPage_ = panel;
  tabView->scr->addSubview(panel);

  // The kit's table sits one screen width to the right, which is page 1 of the pager, and ends
  // kTabBarHeight (49) short of the page's bottom.
  conversationListTableView()->setFrame({W, 0, W, pageHeight - kTabBarHeight});
  tabView->scr->addSubview(conversationListTableView());
}

void ChatListViewController::viewWillAppear(bool animated) {
  IMConversationListViewController::viewWillAppear(animated);
  isClick = true;
  updateBadgeValueForTabBarItem();
  // Observers are added on the first appearance only, so later appearances do not register the
  // same handlers again.
  if (!listensForReload_) {
    listensForReload_ = true;
    platform::NotificationCenter::defaultCenter().addObserver(
        sharedThis<ChatListViewController>(), &ChatListViewController::receiveNeedRefreshNotification,
        platform::IMKit::kDiscussionListReloadNotification);
    platform::NotificationCenter::defaultCenter().addObserver(sharedThis<ChatListViewController>(),
                                                              &ChatListViewController::heardUsersKept,
                                                              ChatUsers::kUsersKeptNotification);
  }
  setShowConnectingStatusOnNavigatorBar(true);
}

void ChatListViewController::onClick(int page) {
  tabSelectIndex = page;
  if (page != 0) emptyConversationView()->setHidden(true);
}

void ChatListViewController::updateBadgeValueForTabBarItem() {
  std::weak_ptr<ChatListViewController> weak = weakThis<ChatListViewController>();
  // The work is posted, not run here, because this method is reached from the kit's hooks as well.
  // If the screen is gone, or has no navigation stack whose tab item carries the badge, the task
  // does nothing.
  platform::RunLoop::main().post([weak] {
    auto self = weak.lock();
    if (!self) return;
    auto stack = self->navigationController();
    if (!stack) return;
    setUnreadBadge(*stack->tabBarItem(), platform::IMKit::shared().unreadCount(displayedTypes()));
  });
}

void ChatListViewController::notifyUpdateUnreadMessageCount() { updateBadgeValueForTabBarItem(); }

std::vector<platform::IMConversationModel> ChatListViewController::willReloadTableData(
    std::vector<platform::IMConversationModel> list) {
  // The list passes through unchanged; only its size is logged.
  platform::debugLog("chat list: " + std::to_string(list.size()) + " conversations");
  return list;
}

void ChatListViewController::conversationListDataSourceDidSet(const std::vector<platform::IMConversationModel>& list) {
  auto delegate = app.lock();
  if (!delegate) return;
  std::vector<std::string> ids;
  ids.reserve(list.size());
  for (const auto& row : list) ids.push_back(row.targetId);
  // Every partner in the new list is passed each time, not just the new ones.
  delegate->chatUsers().refresh(ids);
}

void ChatListViewController::didReceiveMessageNotification(const platform::IMMessage& message, int left) {
  // A contact notification with an empty source is dropped entirely. One with a source is not
  // given to the list, but its sender is still looked up below.
  if (message.kind == platform::IMMessageKind::contactNotification) {
    if (message.sourceUserId.empty()) return;
  } else {
    std::weak_ptr<ChatListViewController> weak = weakThis<ChatListViewController>();
    // The message and count are captured by value, so the task does not depend on the references
    // passed into this call.
    platform::RunLoop::main().post([weak, message, left] {
      auto self = weak.lock();
      if (!self) return;
      self->handleReceivedMessage(message, left);
      self->checkEmptyConversationView();
      self->updateBadgeValueForTabBarItem();
    });
  }
  // On the delivery thread: the store is read here, and an unknown sender asked for in
  // the chat users' next batch.
  auto delegate = app.lock();
  if (!delegate) return;
  delegate->chatUsers().lookUp(message.senderUserId);
  // The last reference held here is moved into letGoOnMainThread instead of being released on the
  // delivery thread.
  platform::letGoOnMainThread(std::move(delegate));
}

void ChatListViewController::heardUsersKept(const platform::Notification&) {
  if (auto table = conversationListTableView()) table->reloadData();
}

void ChatListViewController::onSelectedTableRow(platform::IMConversationModelKind,
                                                const platform::IMConversationModel& model, platform::IndexPath) {
  auto chat = std::make_shared<ChatViewController>();
  chat->conversationType = model.conversationType;
  chat->targetId = model.targetId;
  chat->userName = model.senderUserName;
  chat->setTitle(model.conversationTitle);
  auto nav = navigationController();
  if (!nav) return;
  nav->interactivePopGestureRecognizer()->setEnabled(true);
  nav->interactivePopGestureRecognizer()->setDelegate({});
  nav->pushViewController(chat, true);
}

void ChatListViewController::didCommitCustomizedRowDeletion(platform::TableView& table, platform::EditingStyle,
                                                            platform::IndexPath path) {
  const auto row = static_cast<std::size_t>(path.row);
  // A row past the end of the kit's data source is ignored. Otherwise the conversation is removed
  // from the kit first, then its model, and then the table reloads.
  if (row >= conversationListDataSource().size()) return;
  platform::IMKit::shared().removeConversation(platform::IMConversation::system, conversationListDataSource()[row].targetId);
  removeConversationModel(row);
  table.reloadData();
}

void ChatListViewController::receiveNeedRefreshNotification(const platform::Notification&) {
  std::weak_ptr<ChatListViewController> weak = weakThis<ChatListViewController>();
  platform::RunLoop::main().post([weak] {
    auto self = weak.lock();
    if (!self) return;
    const auto& types = self->displayConversationTypes();
    // Refreshes only when the list shows exactly one type, discussion. Any other set of types
    // makes the notification do nothing.
    if (types.size() == 1 && types.front() == discussion) self->refreshConversationTableViewIfNeeded();
  });
}
