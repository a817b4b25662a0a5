/*
 * Loads the bus list once when the view loads, then builds the map and, when there is at least one
 * bus, the plate picker above it, and pins the first bus. When the picker's list opens, the
 * current buses are copied into offeredBuses_. A picked row is looked up in that copy, and its
 * gps_id becomes bus_id before the position is asked for again.
 */
#include "safety/BussViewController.h"

#include "app/AppDelegate.h"
#include "controllers/Screen.h"
#include "core/DebugLog.h"
#include "ui/BarItems.h"

void BussViewController::viewDidLoad() {
  setTitle("校车定位");
  locationArray.clear();
  busArray.clear();
  setEdgesForExtendedLayout(platform::kRectEdgeLeft | platform::kRectEdgeBottom | platform::kRectEdgeRight);
  view()->setBackgroundColor(platform::Color::white());
  app = AppDelegate::shared();
  addBackItem(*this);
  requestBus();
}

void BussViewController::viewWillAppear(bool) {
  mapWillAppear();
}

void BussViewController::viewWillDisappear(bool) { mapWillDisappear(); }

void BussViewController::requestBus() {
  app::request(sharedThis<BussViewController>(), kEndpoint)
      .loading("正在加载...")
      .rows<BussModel>([](BussViewController& screen, std::vector<BussModel> rows) {
        // The reply is appended to busArray; this works only because viewDidLoad empties the list
        // before its single request.
        screen.busArray.insert(screen.busArray.end(), rows.begin(), rows.end());
        screen.creatUI();
      });
}

void BussViewController::creatUI() {
  const double W = platform::Screen::main().width();
  const double H = platform::Screen::main().height();
  std::vector<std::string> plates;
  for (const auto& bus : busArray) plates.push_back(bus.license_plate.value_or(""));

  // The map starts below the 45-point picker strip.
  mapView = makeMap({0, kPickerHeight, W, H});
  view()->addSubview(mapView);
  // The map is created only when the reply arrives, after viewWillAppear has already run, so it is
  // started here if the screen is showing.
  if (isOnScreen()) mapWillAppear();
  if (busArray.empty()) return;

  // The picker is created with only the first plate as its title; the full list of plates is built
  // when the picker is opened.
  pushView = std::make_shared<PushView>(platform::Rect{0, 0, W, kPickerHeight}, std::vector<std::string>{plates.front()});
  bus_id = busArray.front().gps_id.value_or("");
  pushView->delegata = std::static_pointer_cast<PushViewDelegata>(sharedThis<BussViewController>());
  view()->addSubview(pushView);
  platform::debugLog(bus_id);
  requestStudentLocation();
}

void BussViewController::PushOnClick(int, PushView& bar) {
  offeredBuses_ = busArray;
  bar.tableArray.clear();
  for (const auto& bus : offeredBuses_) bar.tableArray.emplace_back(BusPlateRow{bus.license_plate});
  const double W = platform::Screen::main().width();
  const double H = platform::Screen::main().height();
  bar.creatTableView({0, kListTop, W, H / 3});
}

void BussViewController::tableViewDidSeleRoM(int row, PushView&) {
  // A row outside the copy taken when the list opened changes nothing.
  if (row < 0 || static_cast<std::size_t>(row) >= offeredBuses_.size()) return;
  bus_id = offeredBuses_[static_cast<std::size_t>(row)].gps_id.value_or("");
  platform::debugLog(bus_id);
  requestStudentLocation();
}
