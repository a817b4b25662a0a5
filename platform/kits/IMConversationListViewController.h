#pragma once
// The instant-messaging kit's conversation-list screen, which an app extends: the
// stored conversations of the displayed types as a table, the conversations of each
// collected type folded into one collected row, an empty-list picture and the
// connection's state in the navigation bar.
//
// A list is made with make() and hears the kit from then on, for as long as it lives,
// whether its view has loaded or not: its hooks below follow every received message
// and every taking-in of kept conversations from the moment it is made, so that what
// extends it can keep a count current before it is first shown. It stops hearing the
// kit when it goes; the kit holds it only while a hook runs and lets it go on the
// user-interface thread.
//
// The list data is re-read on the kit's own thread (IMKit::dispatch), where the
// willReloadTableData hook may change it, and set on the user-interface thread with
// setConversationListDataSource, which tells conversationListDataSourceDidSet. Once
// the view has loaded, the kit re-reads it each time the screen will appear, after a
// received message, after it has taken in the account's kept conversations (at a
// connect), and when a sent message changes while the screen is shown; before, it
// reads nothing (the first appearance reads it). The empty-list picture follows each
// list set.
//
// Hooks, with the thread each runs on:
// - didReceiveMessageNotification (the kit's delivery thread): the default queues
//   handleReceivedMessage on the user-interface thread;
// - handleReceivedMessage (UI): the kit's own handling: re-reads the list (once the
//   view has loaded) and then calls notifyUpdateUnreadMessageCount;
// - notifyUpdateUnreadMessageCount (UI): after a received message or the account's
//   kept conversations have been taken in (and read into the list, once the view has
//   loaded), and after a row was deleted; the default does nothing;
// - onSelectedTableRow (UI): a tapped row; the default does nothing;
// - didCommitCustomizedRowDeletion (UI): the swipe-delete of a customised row (a
//   system conversation whose latest message is a contact notification); the kit
//   deletes the other rows itself (the conversation, the row, then the unread hook).
//
// Rows read: the conversation's title (the partner's name from the kit's entry, else
// its id; an entry refreshed after the list was read shows at the table's next reload
// and goes to onSelectedTableRow), the latest message's text with "[发送中]" or
// "[发送失败]" before a sent one still pending or failed, and the unread count when
// above 0; the partner's portrait stands beside them at a fixed size (kPortraitSize).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "controllers/ViewController.h"
#include "core/NotificationCenter.h"
#include "kits/IMKitObservers.h"
#include "kits/IMMessage.h"
#include "views/ImageView.h"
#include "views/Label.h"
#include "views/TableView.h"

namespace platform {

enum class IMConversationModelKind { normal, collection, customization, publicService };

// A row of the list.
struct IMConversationModel {
  IMConversationModelKind kind = IMConversationModelKind::normal;
  int conversationType = 0;
  std::string targetId;
  // The latest message's sender and that sender's name.
  std::string senderUserId;
  std::string senderUserName;
  std::string conversationTitle;
  // The partner's portrait address ("" when the kit has none).
  std::string portraitUri;
  int unreadMessageCount = 0;
  IMMessage latest;
};

class IMConversationCell : public TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "IMConversationCell";
  // The partner's portrait, beside the name and the latest text, whatever the
  // picture's own size.
  static constexpr Size kPortraitSize{48, 48};
  IMConversationCell();
  std::string className() const override { return "IMConversationCell"; }

  // The unread count, hidden at 0.
  std::shared_ptr<Label> badgeLabel;
  void layoutSubviews() override;
};

class IMConversationListViewController : public ViewController,
                                         public TableViewDataSource,
                                         public TableViewDelegate {
 public:
  static constexpr const char* kEmptyPicture = "no_message_img";
  static constexpr const char* kPortraitPlaceholder = "default_portrait";
  static constexpr const char* kConnectingTitle = "连接中...";
  static constexpr const char* kUnconnectedTitle = "未连接";
  static constexpr double kRowHeight = 68;

  // What only make() can give: every list hears the kit from when it is made.
  class Made {
    friend class IMConversationListViewController;
    Made() = default;
  };

  // A list of class T, this one or one that extends it with a constructor taking Made
  // and handing it here, hearing the kit from now on.
  template <class T>
  static std::shared_ptr<T> make() {
    auto list = std::make_shared<T>(Made{});
    static_cast<IMConversationListViewController&>(*list).hearTheKit();
    return list;
  }

  explicit IMConversationListViewController(Made) {}

  std::string className() const override { return "IMConversationListViewController"; }

  void setDisplayConversationTypes(std::vector<int> types) { displayTypes_ = std::move(types); }
  const std::vector<int>& displayConversationTypes() const { return displayTypes_; }
  void setCollectionConversationType(std::vector<int> types) { collectionTypes_ = std::move(types); }
  const std::vector<int>& collectionConversationTypes() const { return collectionTypes_; }

  const std::vector<IMConversationModel>& conversationListDataSource() const { return dataSource_; }
  // Sets the list (UI thread), tells conversationListDataSourceDidSet and reloads the table.
  void setConversationListDataSource(std::vector<IMConversationModel> list);
  // Re-reads the list on the kit's thread and sets it on the user-interface thread.
  void refreshConversationTableViewIfNeeded();
  // Shows the empty-list picture when the list is empty, hides it otherwise.
  void checkEmptyConversationView();

  // While on, the navigation bar reads kConnectingTitle while the kit connects and
  // kUnconnectedTitle while the relay cannot be reached or refuses the token; the
  // screen's title otherwise (also before any connect).
  void setShowConnectingStatusOnNavigatorBar(bool on);
  bool isShownOnScreen() const { return shown_; }

  // The kit's views; none before the view loads.
  const std::shared_ptr<TableView>& conversationListTableView() const { return table_; }
  const std::shared_ptr<ImageView>& emptyConversationView() const { return emptyView_; }

  // ---- Table answers.
  int numberOfRowsInSection(TableView&, int section) override;
  std::shared_ptr<TableViewCell> cellForRow(TableView& table, IndexPath path) override;
  void didSelectRow(TableView& table, IndexPath path) override;
  bool canEditRow(TableView&, IndexPath) override { return true; }
  std::optional<std::string> titleForDeleteConfirmationButton(TableView&, IndexPath) override { return "删除"; }
  void commitEditingStyle(TableView& table, EditingStyle style, IndexPath path) override;

  // ---- Hooks (see the header comment).
  virtual std::vector<IMConversationModel> willReloadTableData(std::vector<IMConversationModel> list) { return list; }
  virtual void conversationListDataSourceDidSet(const std::vector<IMConversationModel>& /*list*/) {}
  virtual void didReceiveMessageNotification(const IMMessage& message, int left);
  virtual void notifyUpdateUnreadMessageCount() {}
  virtual void onSelectedTableRow(IMConversationModelKind /*kind*/, const IMConversationModel& /*model*/,
                                  IndexPath /*path*/) {}
  virtual void didCommitCustomizedRowDeletion(TableView& /*table*/, EditingStyle /*style*/, IndexPath /*path*/) {}

  // The kit's own handling of a received message (UI thread).
  void handleReceivedMessage(const IMMessage& message, int left);
  // Removes a row from the list data without telling conversationListDataSourceDidSet.
  void removeConversationModel(std::size_t index);

 protected:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

 private:
  void hearTheKit();
  void heardReceivedMessage(const Notification& notification);
  void heardSentMessage(const Notification& notification);
  void heardConnectionStatus(const Notification& notification);
  void heardConversationsRestored(const Notification& notification);
  // Re-reads the list once the view has loaded, then calls notifyUpdateUnreadMessageCount
  // (after the new list is set).
  void refreshThenTellUnread();
  void showConnectionStatus(IMConnectionStatus status);
  std::vector<IMConversationModel> readList() const;

  std::vector<int> displayTypes_;
  std::vector<int> collectionTypes_;
  std::vector<IMConversationModel> dataSource_;
  std::shared_ptr<TableView> table_;
  std::shared_ptr<ImageView> emptyView_;
  bool showConnectionStatus_ = false;
  bool shown_ = false;
  IMKitObservers observers_;
};

}  // namespace platform
