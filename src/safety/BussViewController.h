#pragma once
// "校车定位": where a school bus is. The kindergarten's buses load once ("正在加载...");
// with at least one bus a picker of their plates stands over the map and the first bus's
// position is pinned; a pick pins the chosen bus's. With no bus the map stands alone,
// and a failed list leaves the screen empty under its title. Nothing is handed over by
// the openers.

#include <memory>
#include <string>
#include <vector>

#include "model/TRStduent.h"
#include "safety/BusModel.h"
#include "safety/PositionMapScreen.h"
#include "ui/PushView.h"

class BussViewController : public PositionMapScreen, public PushViewDelegata {
 public:
  static constexpr const char* kEndpoint = "Class_getSchoolBusList.do";
  static constexpr double kPickerHeight = 45;
  // Where the picker's list opens.
  static constexpr double kListTop = 109;

  std::string className() const override { return "BussViewController"; }

  void requestBus();
  // The picker and the map, once the list is in.
  void creatUI();

  void PushOnClick(int segment, PushView& bar) override;
  void tableViewDidSeleRoM(int row, PushView& bar) override;

  std::vector<BussModel> busArray;
  // The `gps_id` of the bus shown ("" when it has none).
  std::string bus_id;
  std::shared_ptr<PushView> pushView;
  TRStduent student;

 protected:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  std::string watchID() const override { return bus_id; }

 private:
  // The buses of the list the picker last opened, as its rows stand.
  std::vector<BussModel> offeredBuses_;
};
