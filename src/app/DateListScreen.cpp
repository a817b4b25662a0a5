/*
 * Builds the shared frame of the date-loaded list screens in viewDidLoad and leaves creatTop,
 * shapeTable and requestList to subclasses. The date panel reports through sureData and cancel:
 * both close it, and sureData then loads the chosen date.
 */
#include "app/DateListScreen.h"

#include "app/AppDelegate.h"
#include "ui/BarItems.h"
#include "ui/ScreenTable.h"

DateListScreen::DateListScreen(std::string title) : title_(std::move(title)) { setHidesBottomBarWhenPushed(true); }

void DateListScreen::viewDidLoad() {
  setTitle(title_);
  view()->setBackgroundColor(platform::Color::rgb(237, 237, 237));
  setEdgesForExtendedLayout(platform::kRectEdgeLeft | platform::kRectEdgeBottom | platform::kRectEdgeRight);
  app = AppDelegate::shared();

  addBackItem(*this);
  // The bar item holds the screen weakly, so the item does not keep a closed screen alive.
  auto weak = weakThis<DateListScreen>();
  addDateItem(*this, [weak] {
    if (auto screen = weak.lock()) screen->openDatePanel();
  });

  auto table = addScreenTable(*this, screenTableFrame(creatTop()));
  shapeTable(*table);
  tableView = table;

  timeView = std::make_unique<DatePanelPopup>(std::static_pointer_cast<TimeTableViewDelegata>(sharedThis<DateListScreen>()));
  requestList(std::nullopt);
}

void DateListScreen::openDatePanel() { timeView->open(*this); }

void DateListScreen::sureData(const std::string& timeStr) {
  timeView->close();
  requestList(timeStr);
}

void DateListScreen::cancel() { timeView->close(); }
