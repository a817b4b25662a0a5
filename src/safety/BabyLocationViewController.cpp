/*
 * Sets up a student's positioning screen. The map fills the view and carries two buttons stacked
 * 60 points apart near its right edge: one pushes the student's track and the other the bus map.
 * Each appearance starts the map and asks for the student's position again, and each disappearance
 * stops the map. The base screen's requestStudentLocation takes the watch id from the student's
 * gps_id.
 */
#include "safety/BabyLocationViewController.h"

#include "app/AppDelegate.h"
#include "controllers/NavigationController.h"
#include "controllers/Screen.h"
#include "safety/BussViewController.h"
#include "safety/HistoryViewController.h"
#include "ui/BarItems.h"
#include "views/Button.h"
#include "views/Control.h"

namespace {
constexpr double kButtonSide = 40;
constexpr double kButtonInset = 50;
}  // namespace

void BabyLocationViewController::viewDidLoad() {
  setTitle("宝贝定位");
  // locationArray is emptied here, before any position request has been made.
  locationArray.clear();
  setEdgesForExtendedLayout(platform::kRectEdgeLeft | platform::kRectEdgeBottom | platform::kRectEdgeRight);
  view()->setBackgroundColor(platform::Color::white());
  app = AppDelegate::shared();
  creatUI();
}

void BabyLocationViewController::creatUI() {
  addBackItem(*this);
  mapView = makeMap(view()->bounds());
  view()->addSubview(mapView);
  // Each button starts 50 points in from the right edge and is 40 points wide, which leaves a
  // 10-point gap on its right; on a 375-point screen both start at x 325.
  const double W = platform::Screen::main().width();
  auto track = std::make_shared<platform::Button>(platform::ButtonType::custom,
                                                  platform::Rect{W - kButtonInset, 20, kButtonSide, kButtonSide});
  track->setBackgroundImage(platform::Image::named("lishiguiji"));
  platform::onTap(*track, this, "onClick", &BabyLocationViewController::onClick);
  mapView->addSubview(track);
  auto busButton = std::make_shared<platform::Button>(platform::ButtonType::custom,
                                                      platform::Rect{W - kButtonInset, 80, kButtonSide, kButtonSide});
  busButton->setBackgroundImage(platform::Image::named("xiaochedingwei"));
  platform::onTap(*busButton, this, "bus", &BabyLocationViewController::bus);
  mapView->addSubview(busButton);
}

void BabyLocationViewController::viewWillAppear(bool) {
  mapWillAppear();
  // The position is asked for on every appearance, not only at load, so the pin is refreshed after
  // coming back from the track or the bus screen.
  requestStudentLocation();
}

void BabyLocationViewController::viewWillDisappear(bool) { mapWillDisappear(); }

void BabyLocationViewController::onClick() {
  auto history = std::make_shared<HistoryViewController>();
  // The track screen gets its own copy of the student record, so it shows the same watch the
  // opener chose.
  history->student = student;
  if (auto nav = navigationController()) nav->pushViewController(history, true);
}

void BabyLocationViewController::bus() {
  if (auto nav = navigationController()) nav->pushViewController(std::make_shared<BussViewController>(), true);
}
