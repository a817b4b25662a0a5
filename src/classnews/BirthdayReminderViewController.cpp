/*
 * Shows the reminders as a plain table that is its own data source and delegate. Rows come from
 * the reuse queue or are built fresh from the row layout, and every section header wraps a newly
 * built header cell.
 */
#include "classnews/BirthdayReminderViewController.h"

#include "app/AppDelegate.h"
#include "classnews/BirthdayHeadtableViewCell.h"
#include "classnews/BirthdayReminderViewCell.h"
#include "controllers/NavigationController.h"
#include "controllers/Screen.h"
#include "controllers/TabBarController.h"
#include "ui/BarItems.h"

void BirthdayReminderViewController::viewDidLoad() {
  // The swipe back is turned on only when the screen sits in a navigation stack.
  if (auto stack = navigationController()) stack->interactivePopGestureRecognizer()->setEnabled(true);
  app = AppDelegate::shared();
  setTitle("生日提醒");
  addBackItem(*this);

  // The table takes the view's bounds as they are at load time.
  auto table = std::make_shared<platform::TableView>(view()->bounds(), platform::TableViewStyle::plain);
  auto self = sharedThis<BirthdayReminderViewController>();
  table->setDataSource(std::static_pointer_cast<platform::TableViewDataSource>(self));
  table->setDelegate(std::static_pointer_cast<platform::TableViewDelegate>(self));
  view()->addSubview(table);
}

std::shared_ptr<platform::TableViewCell> BirthdayReminderViewController::cellForRow(platform::TableView& table,
                                                                                    platform::IndexPath) {
  // A reused row is returned as it is, with no text set on it.
  auto cell = table.dequeueReusableCell(BirthdayReminderViewCell::kIdentifier);
  if (cell) return cell;
  auto row = BirthdayReminderViewCell::fromLayout(platform::Screen::main().width());
  // Every freshly built row drops its notify button before it is shown, so no row offers it.
  if (auto inform = row->informBnt.lock()) inform->removeFromSuperview();
  return row;
}

std::optional<double> BirthdayReminderViewController::heightForRow(platform::TableView&, platform::IndexPath) {
  return BirthdayReminderViewCell::kHeight;
}

std::optional<double> BirthdayReminderViewController::heightForHeaderInSection(platform::TableView&, int) {
  return BirthdayHeadtableViewCell::kHeight;
}

std::shared_ptr<platform::View> BirthdayReminderViewController::viewForHeaderInSection(platform::TableView&, int) {
  const double W = platform::Screen::main().width();
  // The header cell is not returned itself. It is placed inside a plain white view of the same
  // size, and both are built anew on every call.
  auto header = std::make_shared<platform::View>(platform::Rect{0, 0, W, BirthdayHeadtableViewCell::kHeight});
  header->setBackgroundColor(platform::Color::white());
  header->addSubview(BirthdayHeadtableViewCell::fromLayout(W));
  return header;
}
