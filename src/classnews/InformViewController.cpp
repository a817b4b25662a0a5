/*
 * Runs the two notice pages: each load swaps in its page's rows and reloads that page's table, and
 * opening an inbox notice marks it read locally, starts the server marking and pushes the detail.
 * The table tag tells the pages apart: tag 0 is the inbox, and any other tag is the outbox.
 * marking_ links taps to markings, since a notice id stays in it from the tap until the marking's
 * reply, whatever that reply is.
 */
#include "classnews/InformViewController.h"

#include <utility>

#include "app/AppDelegate.h"
#include "classnews/MoreInfoViewController.h"
#include "classnews/NOSeeViewController.h"
#include "classnews/NoticeCells.h"
#include "classnews/NoticeScreenParts.h"
#include "controllers/NavigationController.h"
#include "controllers/Screen.h"
#include "controllers/TabBarController.h"
#include "model/NewCount.h"
#include "ui/BarItems.h"

namespace {
constexpr int kInboxPage = 0;
}  // namespace

void InformViewController::viewDidLoad() {
  view()->setBackgroundColor(platform::Color::white());
  setTitle("通知");
  setEdgesForExtendedLayout(platform::kRectEdgeLeft | platform::kRectEdgeBottom | platform::kRectEdgeRight);
  app = AppDelegate::shared();
  // Clearing both lists here means a freshly loaded view starts empty until its replies land.
  fromArray.clear();
  sendArray.clear();
  addBackItem(*this);
  // The bar item and the composer callback hold the screen weakly, so neither one keeps it alive
  // after it is popped.
  std::weak_ptr<InformViewController> weak = sharedThis<InformViewController>();
  addComposeItem(*this, [weak] {
    if (auto screen = weak.lock()) screen->send();
  });
  TwoPages two = addTwoPages(*this, {"收件箱", "发件箱"}, kPagesTestId);
  pages = two.header;
  leftTableView = two.left;
  rightTableView = two.right;
  // Only the outbox loads here; the inbox is loaded from viewWillAppear.
  requestTo();
}

void InformViewController::viewWillAppear(bool) {
  requestFrom();
}

void InformViewController::requestFrom() {
  // replacing(inboxLoads_) ties this load to the inbox's generation, so a reply overtaken by a
  // newer inbox load is dropped.
  app::request(sharedThis<InformViewController>(), kInboxEndpoint)
      .replacing(inboxLoads_)
      .rows<NewsModel>([](InformViewController& screen, std::vector<NewsModel> rows) {
        screen.fromArray = std::move(rows);
        if (auto table = screen.leftTableView.lock()) table->reloadData();
      });
}

void InformViewController::requestTo() {
  app::request(sharedThis<InformViewController>(), kOutboxEndpoint, {{"read_yes_no", "1"}})
      .replacing(outboxLoads_)
      .rows<NewsModel>([](InformViewController& screen, std::vector<NewsModel> rows) {
        screen.sendArray = std::move(rows);
        if (auto table = screen.rightTableView.lock()) table->reloadData();
      });
}

void InformViewController::requestLook(const std::string& noticeId, bool wasUnread) {
  marking_.insert(noticeId);
  // The detail covers this screen by the time the marking fails: the toast goes over
  // the window, where the person sees it.
  const auto failed = [](InformViewController&) { app::toastOverWindow(app::kConnectionTimeout); };
  // One handler serves both a refusal and a lost connection: the refusal's message is ignored and
  // the fixed timeout text is shown instead.
  app::request(sharedThis<InformViewController>(), kReadEndpoint, {{"notice_id", noticeId}})
      .always([noticeId](InformViewController& screen) { screen.marking_.erase(noticeId); })
      .onFailure([failed](InformViewController& screen, const std::string&) { failed(screen); })
      .onTransportError(failed)
      .done([wasUnread](InformViewController&, const std::string&) { NewCount::share().noticeRead(wasUnread); });
}

void InformViewController::send() {
  std::weak_ptr<InformViewController> weak = sharedThis<InformViewController>();
  pushNoticeComposer(*this, [weak] {
    if (auto screen = weak.lock()) screen->requestTo();
  });
}

int InformViewController::numberOfRowsInSection(platform::TableView& table, int) {
  // With 3 inbox rows and 5 outbox rows, the table tagged 0 gets 3 and any other table gets 5.
  return static_cast<int>(table.tag() == kInboxPage ? fromArray.size() : sendArray.size());
}

std::shared_ptr<platform::TableViewCell> InformViewController::cellForRow(platform::TableView& table,
                                                                          platform::IndexPath path) {
  const double W = platform::Screen::main().width();
  const auto row = static_cast<std::size_t>(path.row);
  if (table.tag() == kInboxPage) {
    auto cell = std::dynamic_pointer_cast<FromTableViewCell>(table.dequeueReusableCell(kInboxCellIdentifier));
    if (!cell) cell = std::make_shared<FromTableViewCell>(kInboxCellIdentifier, W);
    // at() throws for a row past the list instead of reading beyond it.
    cell->setViewWith(fromArray.at(row));
    return cell;
  }
  auto cell = std::dynamic_pointer_cast<sendTableViewCell>(table.dequeueReusableCell(kOutboxCellIdentifier));
  if (!cell) cell = std::make_shared<sendTableViewCell>(kOutboxCellIdentifier, W);
  const NewsModel& notice = sendArray.at(row);
  cell->content->setText(notice.content.value_or(""));
  cell->time->setText(notice.publish_time.value_or(""));
  return cell;
}

std::optional<double> InformViewController::heightForRow(platform::TableView&, platform::IndexPath) {
  return kRowHeight;
}

void InformViewController::didSelectRow(platform::TableView& table, platform::IndexPath path) {
  const auto row = static_cast<std::size_t>(path.row);
  if (table.tag() == kInboxPage) {
    openInboxNotice(row);
    return;
  }
  if (row >= sendArray.size()) return;
  auto receipts = std::make_shared<NOSeeViewController>();
  receipts->n = sendArray[row];
  if (auto nav = navigationController()) nav->pushViewController(receipts, true);
}

void InformViewController::openInboxNotice(std::size_t row) {
  if (row >= fromArray.size()) return;
  NewsModel& notice = fromArray[row];
  const std::string noticeId = notice.notice_id.value_or("");
  if (marking_.contains(noticeId)) return;
  // Only "2" counts as unread. The row is set to "1" before the reload, so it shows as opened at
  // once.
  const bool wasUnread = notice.read_yes_no == "2";
  notice.read_yes_no = "1";
  if (auto table = leftTableView.lock()) table->reloadData();
  auto detail = std::make_shared<MoreInfoViewController>();
  detail->t = notice;
  // The marking starts before the push, so marking_ already holds the id by the time any further
  // tap arrives.
  requestLook(noticeId, wasUnread);
  if (auto nav = navigationController()) nav->pushViewController(detail, true);
}
