/*
 * Drives the director's notice list. viewDidLoad builds a white page with back and compose items
 * and one table, then loads. Each load puts the reply's rows in place of sendArray and reloads the
 * table. send pushes a DieoryViewController whose reload callback calls requestTo again. A row tap
 * pushes a NOSeeViewController for that notice. Each row's height comes from NewsModel::getheight,
 * and the same value sizes the cell's text.
 */
#include "classnews/SendBigViewController.h"

#include <utility>

#include "app/AppDelegate.h"
#include "classnews/DieoryViewController.h"
#include "classnews/NOSeeViewController.h"
#include "classnews/NoticeCells.h"
#include "classnews/NoticeScreenParts.h"
#include "controllers/NavigationController.h"
#include "controllers/Screen.h"
#include "controllers/TabBarController.h"
#include "ui/BarItems.h"
#include "ui/ScreenTable.h"

void SendBigViewController::viewDidLoad() {
  view()->setBackgroundColor(platform::Color::white());
  setTitle("通知");
  setEdgesForExtendedLayout(platform::kRectEdgeLeft | platform::kRectEdgeBottom | platform::kRectEdgeRight);
  app = AppDelegate::shared();
  // The list is emptied before the first load, so the table starts with no rows.
  sendArray.clear();
  addBackItem(*this);
  // The compose item's closure holds the screen weakly, so a tap after the screen is gone does
  // nothing.
  std::weak_ptr<SendBigViewController> weak = sharedThis<SendBigViewController>();
  addComposeItem(*this, [weak] {
    if (auto screen = weak.lock()) screen->send();
  });
  leftTableView = addScreenTable(*this, screenTableFrame(0));
  leftTableView->setTag(0);
  leftTableView->setTableFooterView(std::make_shared<platform::View>());
  // The first load starts as soon as the table exists.
  requestTo();
}

void SendBigViewController::requestTo() {
  // Loads are tied to loads_, so a later requestTo takes the place of one still in flight.
  app::request(sharedThis<SendBigViewController>(), kEndpoint)
      .replacing(loads_)
      .rows<NewsModel>([](SendBigViewController& screen, std::vector<NewsModel> rows) {
        // The reply takes the place of the whole list instead of adding to it.
        screen.sendArray = std::move(rows);
        screen.leftTableView->reloadData();
      });
}

void SendBigViewController::send() {
  auto composer = std::make_shared<DieoryViewController>();
  std::weak_ptr<SendBigViewController> weak = sharedThis<SendBigViewController>();
  // The composer keeps this callback, and it holds the list weakly, so no reload runs once the
  // list screen is gone.
  composer->reload = [weak] {
    if (auto screen = weak.lock()) screen->requestTo();
  };
  if (auto nav = navigationController()) nav->pushViewController(composer, true);
}

int SendBigViewController::numberOfRowsInSection(platform::TableView&, int) {
  return static_cast<int>(sendArray.size());
}

std::shared_ptr<platform::TableViewCell> SendBigViewController::cellForRow(platform::TableView& table,
                                                                           platform::IndexPath path) {
  auto cell = std::dynamic_pointer_cast<sendTableViewCell>(table.dequeueReusableCell(kCellIdentifier));
  if (!cell) cell = std::make_shared<sendTableViewCell>(kCellIdentifier, platform::Screen::main().width());
  const NewsModel& notice = sendArray.at(static_cast<std::size_t>(path.row));
  cell->content->setText(notice.content.value_or(""));
  cell->time->setText(notice.publish_time.value_or(""));
  // The cell wraps its text to the height that heightForRow gives this row, so the text fits the
  // row.
  cell->wrapContent(notice.getheight());
  return cell;
}

std::optional<double> SendBigViewController::heightForRow(platform::TableView&, platform::IndexPath path) {
  return sendArray.at(static_cast<std::size_t>(path.row)).getheight();
}

void SendBigViewController::didSelectRow(platform::TableView&, platform::IndexPath path) {
  const auto row = static_cast<std::size_t>(path.row);
  // A row index past the end of sendArray pushes nothing.
  if (row >= sendArray.size()) return;
  auto receipts = std::make_shared<NOSeeViewController>();
  receipts->n = sendArray[row];
  if (auto nav = navigationController()) nav->pushViewController(receipts, true);
}
