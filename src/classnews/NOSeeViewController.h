#pragma once
// "通知": who has read a sent notice, on two pages, "已查看" and "未查看", a name a
// row. Both pages load together when the screen loads, once per visit; each fails by
// itself (a refusal shows the server's message, a lost connection
// "连接超时,请稍后再试") and stays empty. The compose item opens the composer of the
// user's role; what is sent from there changes nothing here.

#include <memory>
#include <string>
#include <vector>

#include "classnews/NewsModel.h"
#include "classnews/TRNewParser.h"
#include "controllers/ViewController.h"
#include "ui/ThreeBtn_zq.h"
#include "views/TableView.h"

class AppDelegate;

class NOSeeViewController : public platform::ViewController,
                            public platform::TableViewDataSource,
                            public platform::TableViewDelegate {
 public:
  NOSeeViewController() { setHidesBottomBarWhenPushed(true); }
  static constexpr const char* kEndpoint = "Notify_getReceiptList.do";
  static constexpr const char* kPagesTestId = "receiptPages";
  static constexpr double kRowHeight = 44;

  std::string className() const override { return "NOSeeViewController"; }

  void requestFrom();
  void requestTo();
  void send();

  int numberOfRowsInSection(platform::TableView& table, int) override;
  std::shared_ptr<platform::TableViewCell> cellForRow(platform::TableView& table, platform::IndexPath path) override;
  std::optional<double> heightForRow(platform::TableView&, platform::IndexPath) override;

  // The sent notice; set by the opener before the push.
  NewsModel n;
  std::weak_ptr<AppDelegate> app;
  std::vector<TRNewParser> fromArray;  // read
  std::vector<TRNewParser> sendArray;  // not read
  std::shared_ptr<ThreeBtn_zq> pages;
  std::weak_ptr<platform::TableView> leftTableView;
  std::weak_ptr<platform::TableView> rightTableView;

 protected:
  void viewDidLoad() override;

 private:
  // Loads the recipients in `state` ("1" read, "2" not) into `rows`, shown in `table`.
  void requestReceipts(const char* state, std::vector<TRNewParser> NOSeeViewController::*rows,
                       std::weak_ptr<platform::TableView> NOSeeViewController::*table);
};
