#pragma once
// The root screen of the second tab, "通讯录": the chat tab, the kit's conversation
// list extended. A two-page pager: page 0 ("通讯录") the contacts panel of the signed-in
// role, page 1 ("消息") the kit's conversations.
//
// It keeps the chat-user cache filled through the chat users (app/ChatUsers.h): each
// time the kit sets a new conversation list it refreshes every partner in it (all of
// them, each time, asked in batches of at most 100 with one request in flight), and a
// message arriving from a sender with no stored row (looked up on the kit's delivery
// thread) asks for that sender the same way, once while the question is open, however
// many messages come. Each batch kept reloads the table. It keeps its tab's badge (the
// unread count over its six conversation types, "%d", none below 1) for as long as it
// lives: the tab shell makes it with the shell, and from then on the kit's hooks reach
// it, its view loaded or not, so each received message (its sender looked up as it
// comes), the kept conversations a connect takes in and what the relay brings then set
// the badge before the tab is first opened; its table is built only when the tab is.
// It opens a conversation for a chosen row. Everything it shows changes on the
// user-interface thread only.

#include <memory>
#include <string>
#include <vector>

#include "kits/IMConversationListViewController.h"
#include "ui/ThreeBtn_zq.h"

class AppDelegate;

class ChatListViewController : public platform::IMConversationListViewController, public ThreeBtn_zqDelegata {
 public:
  // Made with IMConversationListViewController::make<ChatListViewController>().
  explicit ChatListViewController(Made made);

  // Private, discussion, app service, public service, group and system.
  static std::vector<int> displayedTypes();

  std::shared_ptr<ThreeBtn_zq> tabView;
  int tabSelectIndex = 0;
  bool isClick = false;
  // Taken when the screen is made, before the kit's hooks reach it: the delivery thread
  // reads it.
  std::weak_ptr<AppDelegate> app;

  // The pager's page 0: the contacts panel.
  std::shared_ptr<platform::View> contactsPage() const { return contactsPage_; }

  void onClick(int page) override;
  // Queues the badge on the user-interface thread.
  void updateBadgeValueForTabBarItem();
  void receiveNeedRefreshNotification(const platform::Notification& notification);

  // ---- The kit list's hooks.
  std::vector<platform::IMConversationModel> willReloadTableData(
      std::vector<platform::IMConversationModel> list) override;
  void conversationListDataSourceDidSet(const std::vector<platform::IMConversationModel>& list) override;
  void didReceiveMessageNotification(const platform::IMMessage& message, int left) override;
  void notifyUpdateUnreadMessageCount() override;
  void onSelectedTableRow(platform::IMConversationModelKind kind, const platform::IMConversationModel& model,
                          platform::IndexPath path) override;
  void didCommitCustomizedRowDeletion(platform::TableView& table, platform::EditingStyle style,
                                      platform::IndexPath path) override;

 protected:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

 private:
  void creatUI();
  void heardUsersKept(const platform::Notification& notification);

  std::shared_ptr<platform::View> contactsPage_;
  bool listensForReload_ = false;
};
