/*
 * Shows a watch's position history in a paged table with refresh decorations. A pull down or up
 * asks for the page that locationArray's pageAfter names, and each request carries locationArray's
 * generation. Rows that arrive are stored under their page through received, and the table is
 * reloaded. Each row's height comes from measuring its address text.
 */
#include "safety/HistoryViewController.h"

#include <string>

#include "app/AppDelegate.h"
#include "controllers/Screen.h"
#include "safety/LocationViewCell.h"
#include "ui/BarItems.h"
#include "ui/TextFrame.h"
#include "ui/ScreenTable.h"

void HistoryViewController::viewDidLoad() {
  setTitle("历史轨迹");
  setEdgesForExtendedLayout(platform::kRectEdgeLeft | platform::kRectEdgeBottom | platform::kRectEdgeRight);
  locationArray.clear();
  view()->setBackgroundColor(platform::Color::white());
  app = AppDelegate::shared();
  creatUI();
  // Loading starts at page 1.
  requestActivityPage(1);
}

void HistoryViewController::creatUI() {
  addBackItem(*this);
  auto table = addScreenTable(*this, screenTableFrame(0));
  table->setTableFooterView(std::make_shared<platform::View>());
  app::addPageDecorations(*table, sharedThis<HistoryViewController>());
  tab = table;
}

void HistoryViewController::headerRereshing() { requestActivityPage(locationArray.pageAfter(false)); }

void HistoryViewController::footerRereshing() { requestActivityPage(locationArray.pageAfter(true)); }

void HistoryViewController::requestActivityPage(int page) {
  // The watch id is the student's gps_id, or empty when it is unset; the page number is sent as
  // text.
  const TRWeb::Params params{{"watchID", student.gps_id.value_or("")}, {"page", std::to_string(page)}};
  app::request(sharedThis<HistoryViewController>(), kAction, params)
      .positioning()
      .replacing(locationArray.generation())
      .always([](HistoryViewController& screen) { screen.endRefreshing(); })
      .rows<TRLocation_zq>([page](HistoryViewController& screen, std::vector<TRLocation_zq> rows) {
        // The page number captured when the request was made is stored with its rows, so replies
        // that arrive out of order still land under their own page.
        screen.locationArray.received(page, std::move(rows));
        if (auto table = screen.tab.lock()) table->reloadData();
      });
}

void HistoryViewController::endRefreshing() {
  if (auto table = tab.lock()) app::endPageDecorations(*table);
}

int HistoryViewController::numberOfRowsInSection(platform::TableView&, int) {
  return static_cast<int>(locationArray.rows().size());
}

std::shared_ptr<platform::TableViewCell> HistoryViewController::cellForRow(platform::TableView& table,
                                                                           platform::IndexPath path) {
  auto cell = std::dynamic_pointer_cast<LocationViewCell>(table.dequeueReusableCell(kCellIdentifier));
  if (!cell) cell = std::make_shared<LocationViewCell>(kCellIdentifier, platform::Screen::main().width());
  cell->setViewWith(locationArray.rows().at(static_cast<std::size_t>(path.row)));
  return cell;
}

std::optional<double> HistoryViewController::heightForRow(platform::TableView&, platform::IndexPath path) {
  // The address is measured at the cell's address font size, within the screen width less the
  // cell's side margins and with no height limit; the cell's fixed extra height is then added.
  const std::string address = locationArray.rows().at(static_cast<std::size_t>(path.row)).Address.value_or("");
  const double width = platform::Screen::main().width() - LocationViewCell::kSideMargins;
  return TextFrame::textStr(address, LocationViewCell::kAddressFontSize, {width, 1e9}).height +
         LocationViewCell::kRowExtra;
}
