/*
 * Builds the contacts panel's menu from two parallel lists, row titles and screen factories. The
 * panel becomes the menu's data source and delegate once it has a superview. A tap calls the
 * factory for that row and pushes the new screen on the chat screen's navigation stack.
 */
#include "contacts/AddressBookView.h"

#include <algorithm>

#include "app/AppDelegate.h"
#include "contacts/StaffAddressBooks.h"
#include "contacts/StudentAddressBooks.h"
#include "controllers/NavigationController.h"

namespace {

// Wraps a screen type in a factory, so each tap builds a fresh screen instead of reusing one
// pushed earlier.
template <class Screen>
AddressBookView::ScreenFactory make() {
  return [] { return std::make_shared<Screen>(); };
}

}  // namespace

AddressBookView::AddressBookView(platform::Rect frame)
    : AddressBookView(frame, {"检查是否安装", "同事", "家长", "园长"},
                      {make<checkTeaViewController>(), make<FriendViewController>(), make<TalkTeaViewController>(),
                       make<TalkAllViewController>()}) {}

AddressTeaBookView::AddressTeaBookView(platform::Rect frame)
    : AddressBookView(frame, {"检查是否安装", "同事", "家长"},
                      {make<checkUpViewController>(), make<FriendViewController>(), make<TalkBigViewController>()}) {}

AddressBookView::AddressBookView(platform::Rect frame, std::vector<std::string> rowTitles,
                                 std::vector<ScreenFactory> rowScreens)
    : View(frame), app(AppDelegate::shared()), titles(std::move(rowTitles)), screens_(std::move(rowScreens)) {
  // The menu fills the panel's bounds and does not scroll, since it has only a few fixed rows.
  menu = std::make_shared<platform::TableView>(bounds(), platform::TableViewStyle::plain);
  menu->setScrollEnabled(false);
  menu->setTableFooterView(std::make_shared<platform::View>());
  addSubview(menu);
}

// The menu takes the panel as its data source once the panel is owned.
void AddressBookView::didMoveToSuperview() {
  View::didMoveToSuperview();
  // Stops the wiring from happening twice when the panel is moved again. shared_from_this needs
  // the panel to be held by a shared_ptr already, so this step cannot run in the constructor.
  if (menu->dataSource()) return;
  auto self = std::static_pointer_cast<AddressBookView>(shared_from_this());
  menu->setDataSource(std::static_pointer_cast<platform::TableViewDataSource>(self));
  menu->setDelegate(std::static_pointer_cast<platform::TableViewDelegate>(self));
}

int AddressBookView::numberOfRowsInSection(platform::TableView&, int) { return static_cast<int>(titles.size()); }

std::shared_ptr<platform::TableViewCell> AddressBookView::cellForRow(platform::TableView& table,
                                                                     platform::IndexPath path) {
  auto cell = table.dequeueReusableCell(kCellIdentifier);
  if (!cell) cell = std::make_shared<platform::TableViewCell>(platform::TableViewCellStyle::standard, kCellIdentifier);
  cell->textLabel()->setText(titles.at(static_cast<std::size_t>(path.row)));
  cell->setAccessoryType(platform::AccessoryType::disclosureIndicator);
  return cell;
}

void AddressBookView::didSelectRow(platform::TableView& table, platform::IndexPath path) {
  table.deselectRow(path, true);
  auto chat = chatDelegate.lock();
  auto nav = chat ? chat->navigationController() : nullptr;
  // If the chat screen is gone, has no navigation stack, or there are no factories, the tap only
  // deselects the row.
  if (!nav || screens_.empty()) return;
  // Rows past the last open the last row's list.
  const auto row = std::min(static_cast<std::size_t>(std::max(path.row, 0)), screens_.size() - 1);
  // Negative rows clamp to 0 as well. With four screens, row -1 opens screen 0 and row 7 opens
  // screen 3.
  auto screen = screens_[row]();
  screen->setHidesBottomBarWhenPushed(true);
  nav->pushViewController(screen, true);
}
