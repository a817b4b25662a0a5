#pragma once
// "通知", the notices of both roles on two pages: "收件箱" (the notices sent to the
// user, an envelope closed while unread) and "发件箱" (the ones the user sent).
//
// - The inbox loads each time the screen is about to show; the outbox once when the
//   screen loads and again after a send from the composer it opened. Only the newest
//   load of a page fills it: an overtaken reply is dropped. A refusal or a lost
//   connection shows its toast and keeps the rows.
// - Opening an inbox notice shows it read at once, pushes the detail and marks it
//   read on the server; once accepted, the unread counter drops by one when the
//   notice was unread. A refused or lost marking says "连接超时,请稍后再试" over the
//   detail. A notice
//   whose marking is under way opens nothing more, however often it is tapped.
// - Opening an outbox notice shows who has and has not read it; the compose item
//   opens the composer of the user's role.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/ScreenRequest.h"
#include "classnews/NewsModel.h"
#include "controllers/ViewController.h"
#include "ui/ThreeBtn_zq.h"
#include "views/TableView.h"

class AppDelegate;

class InformViewController : public platform::ViewController,
                             public platform::TableViewDataSource,
                             public platform::TableViewDelegate {
 public:
  InformViewController() { setHidesBottomBarWhenPushed(true); }
  static constexpr const char* kInboxEndpoint = "Notify_getReceiveNoticeList.do";
  static constexpr const char* kOutboxEndpoint = "Notify_getNoticeList.do";
  static constexpr const char* kReadEndpoint = "Notify_updateRead.do";
  static constexpr const char* kInboxCellIdentifier = "cellId";
  static constexpr const char* kOutboxCellIdentifier = "cell";
  static constexpr const char* kPagesTestId = "noticePages";
  static constexpr double kRowHeight = 65;

  std::string className() const override { return "InformViewController"; }

  void requestFrom();
  void requestTo();
  // Marks the notice read on the server.
  void requestLook(const std::string& noticeId, bool wasUnread);
  // Opens the composer of the user's role; a send reloads the outbox.
  void send();

  int numberOfRowsInSection(platform::TableView& table, int) override;
  std::shared_ptr<platform::TableViewCell> cellForRow(platform::TableView& table, platform::IndexPath path) override;
  std::optional<double> heightForRow(platform::TableView&, platform::IndexPath) override;
  void didSelectRow(platform::TableView& table, platform::IndexPath path) override;

  std::weak_ptr<AppDelegate> app;
  std::vector<NewsModel> fromArray;  // the inbox
  std::vector<NewsModel> sendArray;  // the outbox
  std::shared_ptr<ThreeBtn_zq> pages;
  std::weak_ptr<platform::TableView> leftTableView;
  std::weak_ptr<platform::TableView> rightTableView;

 protected:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

 private:
  void openInboxNotice(std::size_t row);

  app::RequestGeneration inboxLoads_;
  app::RequestGeneration outboxLoads_;
  std::set<std::string> marking_;  // notices whose read marking is under way
};
