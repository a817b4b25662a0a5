#pragma once
// "历史轨迹": the reports of a student's watch, in the order the positioning server sends
// them, each row the place and the time. Page 1 comes on opening and with each pull
// down; a pull up appends the next page. The page counter moves only when a page
// arrives, and only the newest request's reply is taken, so a late pull-up never lands
// on a fresh first page. No loading look; refusals and a lost connection end the
// pulls and show their toasts, and the rows shown stay.

#include <memory>

#include "app/PagedList.h"
#include "controllers/ViewController.h"
#include "model/TRStduent.h"
#include "safety/TRLocation_zq.h"
#include "views/TableView.h"

class AppDelegate;

class HistoryViewController : public platform::ViewController,
                              public platform::TableViewDataSource,
                              public platform::TableViewDelegate {
 public:
  static constexpr const char* kAction = "GetHistoryDataMaps";
  static constexpr const char* kCellIdentifier = "Cell";

  std::string className() const override { return "HistoryViewController"; }

  void creatUI();
  void headerRereshing();
  void footerRereshing();
  void requestActivityPage(int page);

  int numberOfRowsInSection(platform::TableView&, int) override;
  std::shared_ptr<platform::TableViewCell> cellForRow(platform::TableView& table, platform::IndexPath path) override;
  std::optional<double> heightForRow(platform::TableView&, platform::IndexPath path) override;

  // The last page shown (0 before the first).
  int page() const { return locationArray.page(); }

  // Set by the opener: whose watch.
  TRStduent student;
  std::weak_ptr<AppDelegate> app;
  app::PagedList<TRLocation_zq> locationArray;
  std::weak_ptr<platform::TableView> tab;

 protected:
  void viewDidLoad() override;

 private:
  void endRefreshing();
};
