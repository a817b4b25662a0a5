/*
 * Runs the directors' bus screen. Two tables sit side by side in the pages view; their tags tell
 * them apart (0 for the map page, 1 for the details page), and both read the same busArray.
 * viewDidLoad builds the views before it calls requestBus, so the reply's reloads find the tables.
 * A reply replaces the list and reloads both tables, and a failure shows the connection-timeout
 * toast. The add form gets a reload callback that holds this screen only weakly.
 */
#include "safety/BusViewController.h"

#include "app/AppDelegate.h"
#include "app/ScreenRequest.h"
#include "controllers/NavigationController.h"
#include "controllers/Screen.h"
#include "controllers/TabBarController.h"
#include "core/DebugLog.h"
#include "safety/BUsTableViewCell.h"
#include "safety/BussViewController.h"
#include "safety/addBusViewController.h"
#include "ui/BarItems.h"
#include "ui/Palette.h"
#include "views/Button.h"
#include "views/Control.h"

namespace {
// This is the tag of the first table, whose rows show bus numbers and open the bus map when
// tapped.
constexpr int kMapPage = 0;
constexpr double kMapRowHeight = 44;
constexpr double kDetailRowHeight = 60;

// "车牌号:" with the plate, "设备编号:" with the device id.
std::string prefixed(const char* prefix, const model::Text& value) { return prefix + value.value_or(""); }
}  // namespace

void BusViewController::viewDidLoad() {
  view()->setBackgroundColor(platform::Color::white());
  setEdgesForExtendedLayout(platform::kRectEdgeLeft | platform::kRectEdgeBottom | platform::kRectEdgeRight);
  setTitle("校车管理");
  app = AppDelegate::shared();
  busArray.clear();
  creatUI();
  requestBus();
}

void BusViewController::creatUI() {
  addBackItem(*this);
  const double W = platform::Screen::main().width();
  const double H = platform::Screen::main().height();
  // The pages take the screen height less 154 points. On a 667-point screen that is 513, and the
  // add button's top at 667 - 104 = 563 lies below them.
  const double pagesHeight = H - 90 - 64;
  pages = std::make_shared<ThreeBtn_zq>(platform::Rect{0, 0, W, pagesHeight},
                                        std::vector<std::string>{"校车定位", "校车管理"});
  pages->scr->setBackgroundColor(kPaleGrey);
  pages->setTestId(kPagesTestId);
  view()->addSubview(pages);

  auto add = std::make_shared<platform::Button>(platform::ButtonType::custom,
                                                platform::Rect{W / 2 - 50, H - 64 - 40, 100, 30});
  add->setBackgroundColor(platform::Color::orange());
  add->setTitle("添加");
  add->setTitleColor(platform::Color::white());
  platform::onTap(*add, this, "onClick1:", &BusViewController::onClick1);
  view()->addSubview(add);

  // Both tables take this screen as their data source and delegate. Page 0 sits at x 0 and page 1
  // one screen width to its right inside pages->scr.
  auto self = sharedThis<BusViewController>();
  for (int page = 0; page < 2; ++page) {
    auto table = std::make_shared<platform::TableView>(platform::Rect{W * page, 0, W, pagesHeight},
                                                       platform::TableViewStyle::plain);
    table->setTag(page);
    table->setDataSource(std::static_pointer_cast<platform::TableViewDataSource>(self));
    table->setDelegate(std::static_pointer_cast<platform::TableViewDelegate>(self));
    table->setTableFooterView(std::make_shared<platform::View>());
    pages->scr->addSubview(table);
    (page == kMapPage ? leftTableView : rightTableView) = table;
  }
}

void BusViewController::requestBus() {
  app::request(sharedThis<BusViewController>(), kEndpoint)
      .onFailure([](BusViewController& screen, const std::string&) { app::toastOn(screen, app::kConnectionTimeout); })
      .rows<BusModel>([](BusViewController& screen, std::vector<BusModel> rows) {
        // A reply replaces the whole list instead of appending to it, so a reload after the add
        // form shows each bus once.
        screen.busArray = std::move(rows);
        for (const auto& bus : screen.busArray) platform::debugLog(bus.school_bus_number.value_or(""));
        // The tables are held weakly, and a table that is no longer alive is skipped.
        if (auto table = screen.leftTableView.lock()) table->reloadData();
        if (auto table = screen.rightTableView.lock()) table->reloadData();
      });
}

void BusViewController::onClick1() {
  auto form = std::make_shared<addBusViewController>();
  std::weak_ptr<BusViewController> weak = sharedThis<BusViewController>();
  // The callback holds the screen weakly, so the form does not keep it alive, and a reload that
  // comes after the screen is gone does nothing.
  form->reload = [weak] {
    if (auto screen = weak.lock()) screen->requestBus();
  };
  if (auto nav = navigationController()) nav->pushViewController(form, true);
}

int BusViewController::numberOfRowsInSection(platform::TableView&, int) { return static_cast<int>(busArray.size()); }

std::shared_ptr<platform::TableViewCell> BusViewController::cellForRow(platform::TableView& table,
                                                                       platform::IndexPath path) {
  // Both pages index the same busArray by row; at() throws for a row outside it.
  const BusModel& bus = busArray.at(static_cast<std::size_t>(path.row));
  if (table.tag() == kMapPage) {
    auto cell = table.dequeueReusableCell(kMapCellIdentifier);
    if (!cell) cell = std::make_shared<platform::TableViewCell>(platform::TableViewCellStyle::standard, kMapCellIdentifier);
    cell->textLabel()->setText(bus.school_bus_number.value_or(""));
    cell->setAccessoryType(platform::AccessoryType::disclosureIndicator);
    cell->setSelectionStyle(platform::SelectionStyle::none);
    return cell;
  }
  // A reused cell that is not a BUsTableViewCell fails the cast, and a new one is made at the
  // screen width.
  auto cell = std::dynamic_pointer_cast<BUsTableViewCell>(table.dequeueReusableCell(kDetailCellIdentifier));
  if (!cell) cell = std::make_shared<BUsTableViewCell>(kDetailCellIdentifier, platform::Screen::main().width());
  cell->setSelectionStyle(platform::SelectionStyle::none);
  cell->busName->setText(bus.school_bus_number.value_or(""));
  cell->busCard->setText(prefixed("车牌号:", bus.license_plate));
  cell->busNum->setText(prefixed("设备编号:", bus.gps_id));
  return cell;
}

std::optional<double> BusViewController::heightForRow(platform::TableView& table, platform::IndexPath) {
  // Map rows hold one line of text; detail rows hold the number line above the plate and device
  // line.
  return table.tag() == kMapPage ? kMapRowHeight : kDetailRowHeight;
}

void BusViewController::didSelectRow(platform::TableView& table, platform::IndexPath) {
  // Only the map page reacts to a tap, and the tapped row is not passed on to the bus map.
  if (table.tag() != kMapPage) return;
  if (auto nav = navigationController()) nav->pushViewController(std::make_shared<BussViewController>(), true);
}
