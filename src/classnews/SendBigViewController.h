#pragma once
// "通知": the director's sent notices on one page, each row as high as its text needs.
// A tap shows who has read the notice; the compose item opens the director's composer
// whatever the role, and its send reloads the list. Only the newest load fills the
// list; a refusal or a lost connection shows its toast and keeps the rows.

#include <memory>
#include <string>
#include <vector>

#include "app/ScreenRequest.h"
#include "classnews/NewsModel.h"
#include "controllers/ViewController.h"
#include "views/TableView.h"

class AppDelegate;

class SendBigViewController : public platform::ViewController,
                              public platform::TableViewDataSource,
                              public platform::TableViewDelegate {
 public:
  SendBigViewController() { setHidesBottomBarWhenPushed(true); }
  static constexpr const char* kEndpoint = "Notify_getNoticeList.do";
  static constexpr const char* kCellIdentifier = "cell";

  std::string className() const override { return "SendBigViewController"; }

  void requestTo();
  void send();

  int numberOfRowsInSection(platform::TableView&, int) override;
  std::shared_ptr<platform::TableViewCell> cellForRow(platform::TableView& table, platform::IndexPath path) override;
  std::optional<double> heightForRow(platform::TableView&, platform::IndexPath path) override;
  void didSelectRow(platform::TableView&, platform::IndexPath path) override;

  std::weak_ptr<AppDelegate> app;
  std::vector<NewsModel> sendArray;
  std::shared_ptr<platform::TableView> leftTableView;

 protected:
  void viewDidLoad() override;

 private:
  app::RequestGeneration loads_;
};
