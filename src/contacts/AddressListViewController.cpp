/*
 * Runs the shared body of the address-book lists. viewDidLoad builds the optional header (class
 * picker bar or class-name banner) and the table, settles which class to ask for, and sends the
 * first query through the member's send. A good reply reaches showNames, which groups the names
 * into letter sections and keeps each row's position in the reply. didSelectRow hands that
 * position to screenFor. Picking a class in the bar stores its id and queries again.
 */
#include "contacts/AddressListViewController.h"

#include "app/AppDelegate.h"
#include "app/ClassPickerBar.h"
#include "controllers/NavigationController.h"
#include "controllers/Screen.h"
#include "ui/BarItems.h"
#include "ui/Palette.h"
#include "views/ImageView.h"
#include "ui/ScreenTable.h"

namespace {

const platform::Color kHeaderBackground = platform::Color::rgb(232, 233, 232);
const platform::Color kHeaderText = platform::Color::rgb(136, 136, 136);
constexpr double kBannerHeight = 50;

}  // namespace

AddressListViewController::AddressListViewController(Look look) : look_(std::move(look)) {
  setHidesBottomBarWhenPushed(true);
}

void AddressListViewController::viewDidLoad() {
  setEdgesForExtendedLayout(platform::kRectEdgeLeft | platform::kRectEdgeBottom | platform::kRectEdgeRight);
  view()->setBackgroundColor(platform::Color::white());
  app = AppDelegate::shared();
  setTitle(look_.title);
  creatUI();
  requestList();
}

void AddressListViewController::creatUI() {
  addBackItem(*this);
  const double W = platform::Screen::main().width();
  const double H = platform::Screen::main().height();
  auto delegate = app.lock();

  platform::Rect tableFrame{0, 0, W, H - 64};
  switch (look_.top) {
    case Top::nothing:
      break;
    case Top::classPicker: {
      // Picker screens start on the first class that firstClassId gives, before any pick is made.
      // The table then starts below the bar and its one-point line.
      class_id = firstClassId(delegate.get());
      pushView = makeClassBar({0, 0, W, kClassBarHeight}, delegate.get(), sharedThis<AddressListViewController>());
      view()->addSubview(pushView);
      auto line = std::make_shared<platform::ImageView>(platform::Rect{0, kClassBarHeight, W, 1});
      line->setBackgroundColor(kPaleGrey);
      view()->addSubview(line);
      tableFrame = {0, kClassBarHeight + 1, W, H - 64 - kClassBarHeight - 1};
      break;
    }
    case Top::classBanner: {
      classBanner = std::make_shared<platform::Label>(platform::Rect{0, 0, W, kBannerHeight});
      classBanner->setBackgroundColor(platform::Color::white());
      classBanner->setTextColor(platform::Color::orange());
      // If there is no delegate, no user info or no class name, the banner is blank apart from its
      // three leading spaces.
      const std::string name = delegate && delegate->userInfo ? delegate->userInfo->class_name.value_or("") : "";
      classBanner->setText("   " + name);
      view()->addSubview(classBanner);
      tableFrame = {0, kBannerHeight, W, H - 65 - kBannerHeight};
      break;
    }
  }
  // A session without a class (no id, or an empty one) asks without one.
  if (look_.top != Top::classPicker && look_.byClass && delegate && delegate->userInfo) {
    const auto& sessionClass = delegate->userInfo->class_id;
    // The picker case is skipped, so the session's class never overrides the class the bar
    // supplies.
    if (sessionClass && !sessionClass->empty()) class_id = sessionClass;
  }

  tab = addScreenTable(*this, tableFrame);
  tab->setTag(1);
  tab->setBounces(look_.bounces);
  tab->setTableFooterView(std::make_shared<platform::View>());
}

void AddressListViewController::requestList() {
  TRWeb::Params params;
  // Staff lists (byClass false) and sessions without a class send no class_id key at all, rather
  // than an empty one.
  if (look_.byClass && class_id) params["class_id"] = *class_id;
  send(std::move(params));
}

void AddressListViewController::showNames(const std::vector<std::string>& names) {
  // Each section holds indexes into names, not copies. If names 0 and 2 are equal and fall in the
  // same section, its members are {0, 2}, and each row still leads back to its own record.
  sections_ = ChineseString::Sections(names);
  // Both shown arrays are rebuilt from scratch, so they line up one to one with sections_, which
  // the row and selection answers index into.
  indexArray.clear();
  LetterResultArr.clear();
  for (const auto& section : sections_) {
    indexArray.push_back(section.letter);
    auto& shown = LetterResultArr.emplace_back();
    for (std::size_t position : section.members) shown.push_back(names[position]);
  }
  if (tab) tab->reloadData();
}

int AddressListViewController::numberOfSectionsInTableView(platform::TableView&) {
  return static_cast<int>(sections_.size());
}

int AddressListViewController::numberOfRowsInSection(platform::TableView&, int section) {
  return static_cast<int>(LetterResultArr.at(static_cast<std::size_t>(section)).size());
}

std::shared_ptr<platform::TableViewCell> AddressListViewController::cellForRow(platform::TableView& table,
                                                                               platform::IndexPath path) {
  auto cell = table.dequeueReusableCell(kCellIdentifier);
  if (!cell) cell = std::make_shared<platform::TableViewCell>(platform::TableViewCellStyle::standard, kCellIdentifier);
  cell->textLabel()->setText(
      LetterResultArr.at(static_cast<std::size_t>(path.section)).at(static_cast<std::size_t>(path.row)));
  cell->setAccessoryType(platform::AccessoryType::disclosureIndicator);
  return cell;
}

std::optional<std::string> AddressListViewController::titleForHeaderInSection(platform::TableView&, int section) {
  return indexArray.at(static_cast<std::size_t>(section));
}

std::optional<double> AddressListViewController::heightForRow(platform::TableView&, platform::IndexPath) {
  return kRowHeight;
}

std::optional<double> AddressListViewController::heightForHeaderInSection(platform::TableView&, int) {
  return kHeaderHeight;
}

// Each header is a new label, the screen's width and kHeaderHeight (10) tall. Its letter is
// indented by two spaces, in grey Arial 13 on a pale grey background.
std::shared_ptr<platform::View> AddressListViewController::viewForHeaderInSection(platform::TableView&, int section) {
  auto header = std::make_shared<platform::Label>(platform::Rect{0, 0, platform::Screen::main().width(), kHeaderHeight});
  header->setBackgroundColor(kHeaderBackground);
  header->setText("  " + indexArray.at(static_cast<std::size_t>(section)));
  header->setTextColor(kHeaderText);
  header->setFont(platform::Font::named("Arial", 13));
  return header;
}

void AddressListViewController::didSelectRow(platform::TableView& table, platform::IndexPath path) {
  const auto& section = sections_.at(static_cast<std::size_t>(path.section));
  // The record's position comes from sections_, not from the row's text.
  const std::size_t position = section.members.at(static_cast<std::size_t>(path.row));
  table.deselectRow(path, true);
  auto next = screenFor(position);
  auto nav = navigationController();
  // screenFor returns null for a position outside the last reply. In that case, as with no
  // navigation stack, the tap only deselects the row.
  if (!next || !nav) return;
  nav->interactivePopGestureRecognizer()->setEnabled(true);
  nav->interactivePopGestureRecognizer()->setDelegate({});
  nav->pushViewController(next, true);
}

// A tap on the bar offers the session's classes, laid out from kClassListTop.
void AddressListViewController::PushOnClick(int, PushView& bar) { offerClasses(bar, app.lock().get(), kClassListTop); }

void AddressListViewController::tableViewDidSeleRoM(int row, PushView& bar) {
  // If chosenClass cannot map the row, it returns nothing, and both the class and the list stay as
  // they were.
  const std::optional<TRClass> picked = chosenClass(bar, row);
  if (!picked) return;
  class_id = picked->class_id;
  requestList();
}
