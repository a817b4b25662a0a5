/*
 * Shows who has and who has not read one sent notice, n, on two pages, each page filled by its own
 * request for n's id. Both pages load once, when the view loads, and nothing here reloads them
 * later. The compose item opens the composer of the user's role.
 */
#include "classnews/NOSeeViewController.h"

#include <utility>

#include "app/AppDelegate.h"
#include "app/ScreenRequest.h"
#include "classnews/NoticeCells.h"
#include "classnews/NoticeScreenParts.h"
#include "controllers/Screen.h"
#include "controllers/TabBarController.h"
#include "ui/BarItems.h"

namespace {
constexpr int kReadPage = 0;
constexpr const char* kReadCellIdentifier = "cellId";
constexpr const char* kUnreadCellIdentifier = "cell";
}  // namespace

void NOSeeViewController::viewDidLoad() {
  setTitle("通知");
  view()->setBackgroundColor(platform::Color::white());
  setEdgesForExtendedLayout(platform::kRectEdgeLeft | platform::kRectEdgeBottom | platform::kRectEdgeRight);
  app = AppDelegate::shared();
  fromArray.clear();
  sendArray.clear();
  addBackItem(*this);
  std::weak_ptr<NOSeeViewController> weak = sharedThis<NOSeeViewController>();
  addComposeItem(*this, [weak] {
    if (auto screen = weak.lock()) screen->send();
  });
  TwoPages two = addTwoPages(*this, {"已查看", "未查看"}, kPagesTestId);
  pages = two.header;
  leftTableView = two.left;
  rightTableView = two.right;
  requestFrom();
  requestTo();
}

void NOSeeViewController::requestFrom() {
  // State "1" fills fromArray and the left table; state "2" fills sendArray and the right table.
  requestReceipts("1", &NOSeeViewController::fromArray, &NOSeeViewController::leftTableView);
}

void NOSeeViewController::requestTo() {
  requestReceipts("2", &NOSeeViewController::sendArray, &NOSeeViewController::rightTableView);
}

// The member pointers let one function fill either page, with the caller picking which list and
// which table. Unlike the inbox, no generation is kept, so each reply fills its page whenever it
// lands.
void NOSeeViewController::requestReceipts(const char* state, std::vector<TRNewParser> NOSeeViewController::*rows,
                                          std::weak_ptr<platform::TableView> NOSeeViewController::*table) {
  app::request(sharedThis<NOSeeViewController>(), kEndpoint,
               {{"read_yes_no", state}, {"notice_id", n.notice_id.value_or("")}})
      .rows<TRNewParser>([rows, table](NOSeeViewController& screen, std::vector<TRNewParser> receipts) {
        screen.*rows = std::move(receipts);
        if (auto shown = (screen.*table).lock()) shown->reloadData();
      });
}

void NOSeeViewController::send() {
  // The empty callback means a send started from here leaves both pages as they are.
  pushNoticeComposer(*this, [] {});
}

int NOSeeViewController::numberOfRowsInSection(platform::TableView& table, int) {
  return static_cast<int>(table.tag() == kReadPage ? fromArray.size() : sendArray.size());
}

std::shared_ptr<platform::TableViewCell> NOSeeViewController::cellForRow(platform::TableView& table,
                                                                         platform::IndexPath path) {
  const bool read = table.tag() == kReadPage;
  const char* identifier = read ? kReadCellIdentifier : kUnreadCellIdentifier;
  auto cell = std::dynamic_pointer_cast<LookTableViewCell>(table.dequeueReusableCell(identifier));
  if (!cell) cell = std::make_shared<LookTableViewCell>(identifier, platform::Screen::main().width());
  // Rows show no selection highlight, and only the receiver's name is set on them.
  cell->setSelectionStyle(platform::SelectionStyle::none);
  // The tag picks the list the same way numberOfRowsInSection does, so the row stays within that
  // list; at() would throw if the two ever differed.
  const auto& receipt = (read ? fromArray : sendArray).at(static_cast<std::size_t>(path.row));
  cell->name->setText(receipt.sendee_name.value_or(""));
  return cell;
}

std::optional<double> NOSeeViewController::heightForRow(platform::TableView&, platform::IndexPath) {
  return kRowHeight;
}
