/*
 * Puts the date item on a screen's bar and keeps one date panel, wired to its owner, which a popup
 * presenter shows and hides.
 */
#include "ui/DatePanelPopup.h"

#include <utility>

#include "controllers/NavigationItem.h"
#include "controllers/Screen.h"

namespace {

constexpr double kSideInset = 15;
// Exactly tall enough for the cell's title, wheel and button strips stacked.
constexpr double kPanelHeight =
    TImeTableViewCell::kTitleHeight + TImeTableViewCell::kWheelHeight + TImeTableViewCell::kButtonHeight;

}  // namespace

void addDateItem(platform::ViewController& screen, std::function<void()> open) {
  auto item = platform::BarButtonItem::withImage("riqi", std::move(open));
  item->setStyle(platform::BarButtonItemStyle::plain);
  item->setTintColor(platform::Color::white());
  screen.navigationItem().setRightBarButtonItem(item);
}

DatePanelPopup::DatePanelPopup(const std::shared_ptr<TimeTableViewDelegata>& owner)
    : timeView(std::make_shared<TImeTableViewCell>(
          platform::Rect{kSideInset, 0, platform::Screen::main().width() - 2 * kSideInset, kPanelHeight})) {
  timeView->delegata = owner;
}

void DatePanelPopup::open(platform::ViewController& screen) { popup_.present(screen, timeView, true); }

void DatePanelPopup::close() { popup_.dismiss(true); }
