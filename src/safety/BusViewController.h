#pragma once
// "校车管理" (directors): the kindergarten's buses on two pages, "校车定位" (a bus's
// number; a tap opens the bus map, which starts on the first bus of its own list) and
// "校车管理" (number, plate, device id). "添加" under both pages opens the form, whose
// success reloads the list. The list loads without a loading look; a refusal reads as
// a lost connection. Coming back from another screen reloads nothing.

#include <memory>
#include <vector>

#include "controllers/ViewController.h"
#include "safety/BusModel.h"
#include "ui/ThreeBtn_zq.h"
#include "views/TableView.h"

class AppDelegate;

class BusViewController : public platform::ViewController,
                          public platform::TableViewDataSource,
                          public platform::TableViewDelegate {
 public:
  BusViewController() { setHidesBottomBarWhenPushed(true); }
  static constexpr const char* kEndpoint = "Class_getSchoolBusList.do";
  static constexpr const char* kMapCellIdentifier = "cellId";
  static constexpr const char* kDetailCellIdentifier = "cell";
  // The pages' stable id, as the driver and the console name it.
  static constexpr const char* kPagesTestId = "busPages";

  std::string className() const override { return "BusViewController"; }

  void creatUI();
  void requestBus();
  // "添加".
  void onClick1();

  int numberOfRowsInSection(platform::TableView&, int) override;
  std::shared_ptr<platform::TableViewCell> cellForRow(platform::TableView& table, platform::IndexPath path) override;
  std::optional<double> heightForRow(platform::TableView& table, platform::IndexPath) override;
  void didSelectRow(platform::TableView& table, platform::IndexPath path) override;

  std::weak_ptr<AppDelegate> app;
  std::vector<BusModel> busArray;
  std::shared_ptr<ThreeBtn_zq> pages;
  std::weak_ptr<platform::TableView> leftTableView;
  std::weak_ptr<platform::TableView> rightTableView;

 protected:
  void viewDidLoad() override;
};
