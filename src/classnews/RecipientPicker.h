#pragma once
// What the three recipient pickers share: the list of people in pinyin sections with a
// tick per row, the bottom bar with choose-all and confirm, and the choice handed to
// the opener through `data`.
//
// - A tap flips the row's mark; unticking a row unselects choose-all, ticking never
//   selects it. A tap on a row the shown list does not hold (rows left on screen while
//   another list loads) changes nothing.
// - Choose-all marks every row of the shown list and selects its button; it never
//   unticks. It does nothing until the shown list has arrived.
// - Confirm pops the picker once, builds the choice away from the user-interface thread
//   from the marks as they stand, and hands it to `data` on that thread (when set).
//   Later taps on confirm do nothing; `back` pops without calling `data`.
//
// A subclass says which list is on show, which lists the choice is made of, and loads
// them; sortInBackground files a reply's rows into sections off the user-interface thread.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/AppDelegate.h"
#include "classnews/ChooseTableViewCell.h"
#include "classnews/RecipientSectionHeader.h"
#include "classnews/RecipientSections.h"
#include "classnews/chooseAllTableViewCell.h"
#include "controllers/Screen.h"
#include "core/InBackground.h"
#include "controllers/ViewController.h"
#include "ui/BarItems.h"
#include "views/TableView.h"

template <class Row>
class RecipientPicker : public platform::ViewController,
                        public platform::TableViewDataSource,
                        public platform::TableViewDelegate {
 public:
  RecipientPicker() { this->setHidesBottomBarWhenPushed(true); }
  using DataCallback = std::function<void(const RecipientChoice& choice)>;
  static constexpr const char* kCellIdentifier = "cellId";

  // Set by the opener before the push; receives the choice of each confirm.
  DataCallback data;
  std::weak_ptr<AppDelegate> app;
  std::shared_ptr<platform::TableView> tableView;
  std::shared_ptr<chooseAllTableViewCell> bigView;

  void chooseAll() {
    auto* list = shownList();
    if (!list) return;
    list->chooseAll();
    tableView->reloadData();
    bigView->chooseAllBtn->setSelected(true);
  }

  void sure() {
    if (confirmed_) return;
    confirmed_ = true;
    popIfOnTop(*this);
    std::vector<RecipientSections<Row>> lists;
    for (const auto* list : listsToConfirm()) lists.push_back(*list);
    platform::runInBackground(
        [lists = std::move(lists), roleType = myRoleType()] {
          RecipientChoice choice;
          for (const auto& list : lists) list.addChosen(choice, roleType);
          return choice;
        },
        [self = this->template sharedThis<RecipientPicker>()](RecipientChoice choice) {
          if (self->data) self->data(choice);
        });
  }

  void back() { popIfOnTop(*this); }

  // ---- The list's questions.
  int numberOfSectionsInTableView(platform::TableView&) override {
    auto* list = shownList();
    return list ? list->sectionCount() : 0;
  }
  int numberOfRowsInSection(platform::TableView&, int section) override {
    auto* list = shownList();
    return list ? list->rowCount(section) : 0;
  }
  std::shared_ptr<platform::TableViewCell> cellForRow(platform::TableView& table, platform::IndexPath path) override {
    auto cell = std::dynamic_pointer_cast<ChooseTableViewCell>(table.dequeueReusableCell(kCellIdentifier));
    if (!cell) cell = std::make_shared<ChooseTableViewCell>(kCellIdentifier);
    auto* list = shownList();
    const Row* person = list ? list->row(path) : nullptr;
    cell->name->setText(person ? recipientName(*person) : "");
    cell->showChosen(person && person->isCLick);
    return cell;
  }
  std::optional<std::string> titleForHeaderInSection(platform::TableView&, int section) override {
    auto* list = shownList();
    if (!list || section < 0 || section >= static_cast<int>(list->indexArray.size())) return std::nullopt;
    return list->indexArray[section];
  }
  std::optional<double> heightForRow(platform::TableView&, platform::IndexPath) override {
    return ChooseTableViewCell::kRowHeight;
  }
  std::optional<double> heightForHeaderInSection(platform::TableView&, int) override {
    return RecipientSectionHeader::kHeight;
  }
  std::shared_ptr<platform::View> viewForHeaderInSection(platform::TableView& table, int section) override {
    return std::make_shared<RecipientSectionHeader>(titleForHeaderInSection(table, section).value_or(""));
  }
  void didSelectRow(platform::TableView& table, platform::IndexPath path) override {
    table.deselectRow(path);
    auto* list = shownList();
    const auto mark = list ? list->flip(path) : std::nullopt;
    if (!mark) return;
    if (auto cell = std::dynamic_pointer_cast<ChooseTableViewCell>(table.cellForRow(path))) cell->showChosen(*mark);
    if (!*mark) bigView->chooseAllBtn->setSelected(false);
  }

 protected:
  // The list on show; none while it has not arrived.
  virtual RecipientSections<Row>* shownList() = 0;
  // The lists whose marks make the choice, in order.
  virtual std::vector<const RecipientSections<Row>*> listsToConfirm() = 0;

  // The title, the back item, the list at `tableFrame` and the bottom bar, on white,
  // below the navigation bar; the list's last row scrolls clear of the bar. Call from viewDidLoad, before adding what sits on top.
  void buildPicker(const std::string& title, platform::Rect tableFrame) {
    setEdgesForExtendedLayout(platform::kRectEdgeLeft | platform::kRectEdgeBottom | platform::kRectEdgeRight);
    view()->setBackgroundColor(platform::Color::white());
    app = AppDelegate::shared();
    setTitle(title);
    addBackItem(*this);

    const double W = platform::Screen::main().width();
    const double H = platform::Screen::main().height();
    tableView = std::make_shared<platform::TableView>(tableFrame, platform::TableViewStyle::plain);
    tableView->setTableFooterView(std::make_shared<platform::View>());
    auto self = this->template sharedThis<RecipientPicker>();
    tableView->setDataSource(std::static_pointer_cast<platform::TableViewDataSource>(self));
    tableView->setDelegate(std::static_pointer_cast<platform::TableViewDelegate>(self));
    view()->addSubview(tableView);

    bigView = std::make_shared<chooseAllTableViewCell>(platform::Rect{0, H - 108, W, chooseAllTableViewCell::kHeight});
    platform::onTap(*bigView->chooseAllBtn, this, "chooseAll", &RecipientPicker::chooseAll);
    platform::onTap(*bigView->sure, this, "sure", &RecipientPicker::sure);
    view()->addSubview(bigView);

    // Where the bar lies over the list's lower end (and the list runs on past the
    // screen's edge), the list ends that much further down, so its last row scrolls up
    // into sight above the bar.
    const double covered = tableFrame.maxY() - bigView->frame().y();
    if (covered > 0) {
      platform::EdgeInsets inset = tableView->contentInset();
      inset.bottom = covered;
      tableView->setContentInset(inset);
    }
  }

  // Files `rows` into sections away from the user-interface thread, then hands them to
  // `landed` on it; the screen is held until then.
  template <class S>
  static void sortInBackground(std::shared_ptr<S> screen, std::vector<Row> rows,
                               std::function<void(S&, RecipientSections<Row>)> landed) {
    platform::runInBackground([rows = std::move(rows)]() mutable { return sectionsByInitial(std::move(rows)); },
                              [screen = std::move(screen), landed = std::move(landed)](RecipientSections<Row> list) {
                                landed(*screen, std::move(list));
                              });
  }


  // The signed-in user's role: the role type of every chosen person.
  std::string myRoleType() const {
    auto delegate = app.lock();
    return delegate && delegate->userInfo ? delegate->userInfo->roleType.value_or("") : "";
  }

 private:
  bool confirmed_ = false;
};
