/*
 * Fills the rows of the three parents pages from the base class's contactInformation and gives
 * each page its action: a private chat, a sign-in mark with a background cache write, or a phone
 * call. Every page dequeues with the one shared identifier and builds a fresh row when none of its
 * type is waiting. isNew lets a page apply styling that a reused row already carries.
 */
#include "contacts/ParentPages.h"

#include "app/AppDelegate.h"
#include "contacts/ChatViewController.h"
#include "contacts/ParentCache.h"
#include "contacts/ParentCells.h"
#include "controllers/Application.h"
#include "controllers/NavigationController.h"
#include "core/PercentEscape.h"
#include "core/InBackground.h"

namespace {

template <class Cell>
std::shared_ptr<Cell> dequeue(platform::TableView& table, bool& isNew) {
  // dynamic_pointer_cast gives null when the reused row is of another type. That case is handled
  // like no reusable row at all.
  auto cell = std::dynamic_pointer_cast<Cell>(table.dequeueReusableCell(ParentsPageViewController::kCellIdentifier));
  isNew = !cell;
  if (!cell) cell = std::make_shared<Cell>(ParentsPageViewController::kCellIdentifier);
  return cell;
}

std::optional<platform::Image> placeholder() { return platform::Image::named(ParentsPageViewController::kPortraitPlaceholder); }

}  // namespace

talkViewController::talkViewController()
    : ParentsPageViewController({"学生通讯录", AddrBookTableViewCell::kHeight, true, true}) {}

std::shared_ptr<platform::TableViewCell> talkViewController::cellForRow(platform::TableView& table,
                                                                        platform::IndexPath path) {
  bool isNew = false;
  auto cell = dequeue<AddrBookTableViewCell>(table, isNew);
  const TRAddressDetails& parent = parentAt(path);
  cell->headImage->setImageURL(portraitURL(parent), placeholder());
  cell->nickName->setText(parent.NickName());
  cell->phoneNum->setText(parent.parent_name.value_or(""));
  // The chat page shows no right-hand button, so it is hidden on every use of the row.
  cell->rightBtn->setHidden(true);
  return cell;
}

void talkViewController::didSelectRow(platform::TableView& table, platform::IndexPath path) {
  table.deselectRow(path, true);
  const TRAddressDetails& parent = parentAt(path);
  auto chat = ChatViewController::privateChat(parent.parent_id.value_or(""), parent.parent_name.value_or(""));
  auto nav = navigationController();
  if (!nav) return;
  // The back swipe is enabled again before the push, with an empty delegate set in place of any
  // earlier one.
  nav->interactivePopGestureRecognizer()->setEnabled(true);
  nav->interactivePopGestureRecognizer()->setDelegate({});
  nav->pushViewController(chat, true);
}

CheckUpMoreViewController::CheckUpMoreViewController()
    : ParentsPageViewController({"检查安装", AddrBookTableViewCell::kHeight, false, false}) {}

std::shared_ptr<platform::TableViewCell> CheckUpMoreViewController::cellForRow(platform::TableView& table,
                                                                               platform::IndexPath path) {
  bool isNew = false;
  auto cell = dequeue<AddrBookTableViewCell>(table, isNew);
  // Only a new row needs the selection style set, because a reused row keeps it. Interaction is
  // turned off on every use, so these rows take no taps.
  if (isNew) cell->setSelectionStyle(platform::SelectionStyle::none);
  cell->setUserInteractionEnabled(false);
  const TRAddressDetails& parent = parentAt(path);
  cell->nickName->setText(parent.NickName());
  cell->headImage->setImageURL(portraitURL(parent), placeholder());
  cell->phoneNum->setText(parent.parent_name.value_or(""));
  // Only a present but empty last_login_time means "never signed in". For example, "" gives "dui",
  // while an absent time counts as signed in and gives "dui2".
  const bool neverSignedIn = parent.last_login_time && parent.last_login_time->empty();
  cell->rightBtn->setBackgroundImage(platform::Image::named(neverSignedIn ? "dui" : "dui2"));
  return cell;
}

void CheckUpMoreViewController::didLoadParents() {
  auto delegate = app.lock();
  // There is nothing to remember when the app delegate is gone or the reply had no rows.
  if (!delegate || contactInformation.empty()) return;
  // The init-capture copies the list, so the background write never reads the page's vector. The
  // delegate is held until the task ends. The finishing step does nothing.
  platform::runInBackground([delegate, parents = contactInformation] { rememberParents(delegate->chatUsers(), parents); },
                            [] {});
}

AddressDetailsViewController::AddressDetailsViewController()
    : ParentsPageViewController(
          {"班级通讯录", AddressDetailsTableViewCell::kHeight, true, true}) {}

std::shared_ptr<platform::TableViewCell> AddressDetailsViewController::cellForRow(platform::TableView& table,
                                                                                  platform::IndexPath path) {
  bool isNew = false;
  auto cell = dequeue<AddressDetailsTableViewCell>(table, isNew);
  if (isNew) cell->setSelectionStyle(platform::SelectionStyle::none);
  // The tag carries the row index, which point uses to read the number back from
  // contactInformation.
  cell->dialBnt->setTag(path.row);
  auto weak = weakThis<AddressDetailsViewController>();
  // The handler captures the page weakly, so the button does not keep the page alive. A tap after
  // the page is gone does nothing.
  cell->dialBnt->addTarget(this, "point:", [weak](platform::Control& control) {
    if (auto page = weak.lock()) page->point(static_cast<platform::Button&>(control));
  });
  const TRAddressDetails& parent = parentAt(path);
  cell->HeadPortrait->setImageURL(portraitURL(parent), placeholder());
  cell->homeAddress->setText(parent.home_address.value_or(""));
  cell->parentName->setText(parent.parent_name.value_or(""));
  cell->phoneNumber->setText(parent.phone_number.value_or(""));
  cell->Parent->setText(parent.NickName());
  return cell;
}

void AddressDetailsViewController::point(platform::Button& button) {
  const int row = button.tag();
  // A tag outside the list, negative or too large, returns without dialling.
  if (row < 0 || static_cast<std::size_t>(row) >= contactInformation.size()) return;
  const std::string number = contactInformation[static_cast<std::size_t>(row)].phone_number.value_or("");
  // The number is percent-escaped before it goes into the tel: address. An absent number gives
  // just "tel:".
  platform::Application::shared().openURL("tel:" + platform::escapeQueryComponent(number));
}
