// The read receipts of a sent notice: who has and has not read it on two pages, each
// page failing by itself, and the compose item whose send changes nothing here.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "NoticeKit.h"
#include "classnews/DieoryViewController.h"
#include "classnews/NOSeeViewController.h"
#include "classnews/TeaDieryViewController.h"
#include "shell/TabBarController.h"

namespace {

using apptest::AppHarness;
using platform::Json;
using platform::ScriptedReply;
using namespace noticetest;

// This is the test id of the control that switches between the read and unread pages; showPage
// finds the control by it.
const char* kPages = NOSeeViewController::kPagesTestId;

// Signs in as `record`, pushes the receipts of the notice `noticeId` on the class tab
// and waits until both pages have been asked for.
std::shared_ptr<NOSeeViewController> openReceipts(AppHarness& app, const Json& record,
                                                  const std::string& noticeId = "9001") {
  // Any receipts request the test did not script still gets an empty list of rows as its answer.
  app.server().setDefaultReply(rowsReply(Json::array()));
  apptest::launchSignedIn(app, record);
  auto screen = std::make_shared<NOSeeViewController>();
  // The notice id is set before the screen is pushed, because both page requests are awaited right
  // after the push and settle.
  screen->n.notice_id = noticeId;
  TabBarController::of(app.app())->nav1->pushViewController(screen, false);
  app.settle();
  // This uses EXPECT rather than ASSERT because the helper returns a value. It waits for two
  // receipts requests, one for each page.
  EXPECT_TRUE(app.waitForRequests(kReceiptsPath, 2));
  return screen;
}

// The receipts request asking for `state`.
std::optional<platform::RecordedRequest> askingFor(AppHarness& app, const std::string& state) {
  // This returns the first recorded receipts request whose read_yes_no matches `state`, or nullopt
  // when none does.
  for (const auto& request : app.server().requestsTo(kReceiptsPath)) {
    if (request.queryValue("read_yes_no") == state) return request;
  }
  return std::nullopt;
}

// Replies to each receipts request by the state it asks for: the two go out together.
void replyByState(AppHarness& app, ScriptedReply read, ScriptedReply unread) {
  // Both requests go out together, so each reply is matched by its read_yes_no value rather than
  // by arrival order: "1" gets `read` and "2" gets `unread`.
  app.server().replyWhen(kReceiptsPath, "read_yes_no", "1", std::move(read));
  app.server().replyWhen(kReceiptsPath, "read_yes_no", "2", std::move(unread));
}

// A director opens the receipts of notice "90/01". The read page lists two names, there is no HUD
// and the tab bar is hidden. The id reaches the server with its slash intact, the 未查看 page lists
// the one reader left, and tapping that row leaves the receipts screen on top.
TEST(Receipts, ThoseWhoReadAndThoseWhoHaveNotOnTwoPages) {
  AppHarness app;
  replyByState(app, rowsReply(Json::array({receipt("1", "林晓雯", "1"), receipt("2", "周子墨", "1")})),
               rowsReply(Json::array({receipt("3", "黄俊熙", "2")})));
  openReceipts(app, apptest::directorRecord(), "90/01");
  EXPECT_EQ(app.title(), "通知");
  ASSERT_TRUE(app.runUntil([&] { return app.rows().size() == 2; }));
  EXPECT_EQ(app.rows(), (std::vector<std::string>{"林晓雯", "周子墨"}));
  EXPECT_FALSE(app.hud());
  EXPECT_TRUE(app.app().myTabar->tabBar()->isHidden());
  const auto read = askingFor(app, "1");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->queryValue("notice_id"), "90/01") << "the id goes as it is, escaped once by the client";
  EXPECT_TRUE(askingFor(app, "2"));

  showPage(app, kPages, "未查看");
  EXPECT_EQ(app.rows(), std::vector<std::string>{"黄俊熙"});
  app.selectRow("黄俊熙");
  EXPECT_TRUE(std::dynamic_pointer_cast<NOSeeViewController>(app.topScreen())) << "rows do not react";
}

// Each page's reply is scripted on its own. A refusal shows its message, a dropped reply shows the
// timeout toast, and an object root or a list of non-records shows no toast. A page whose reply
// failed ends with no rows, while the other page still shows its rows.
TEST(Receipts, EachPageFailsByItselfAndStaysEmpty) {
  struct Case {
    const char* what;
    ScriptedReply read;
    ScriptedReply unread;
    const char* toast;
    std::vector<std::string> readRows;
    std::vector<std::string> unreadRows;
  } cases[] = {
      {"the read page refused", ScriptedReply::json(apptest::failureReply("通知不存在")),
       rowsReply(Json::array({receipt("3", "黄俊熙", "2")})), "通知不存在", {}, {"黄俊熙"}},
      {"the unread page lost", rowsReply(Json::array({receipt("1", "林晓雯", "1")})), ScriptedReply::dropped(),
       "连接超时,请稍后再试", {"林晓雯"}, {}},
      {"a root that is no list", rowsReply(Json{{"sendee_name", "x"}}), rowsReply(Json::array({"x", 1})), "", {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AppHarness app;
    replyByState(app, c.read, c.unread);
    openReceipts(app, apptest::directorRecord());
    // An empty toast text in a case means no toast is expected, so the wait for a toast is
    // skipped.
    if (*c.toast) {
      ASSERT_TRUE(app.runUntil([&] { return toast(app) == c.toast; }));
      app.advance(1000);
    }
    ASSERT_TRUE(app.runUntil([&] { return app.rows() == c.readRows; }));
    showPage(app, kPages, "未查看");
    ASSERT_TRUE(app.runUntil([&] { return app.rows() == c.unreadRows; }));
  }
}

// For each role, the right bar item opens TeaDieryViewController only for a teacher. For the other
// role the test sends a notice to everyone, waits until the receipts screen is back on top, and
// checks that the count of receipts requests is still the two from opening.
TEST(Receipts, TheComposeItemOpensTheComposerOfTheRoleAndItsSendChangesNothingHere) {
  for (const auto& c : bothRoles()) {
    SCOPED_TRACE(c.name);
    AppHarness app;
    app.server().reply(kReceiptsPath, rowsReply(Json::array()));
    app.server().reply(kFullPath, ScriptedReply::json(apptest::successReply(nullptr, "发布成功")));
    openReceipts(app, c.record);
    app.tapRightBarItem();
    EXPECT_EQ(static_cast<bool>(std::dynamic_pointer_cast<TeaDieryViewController>(app.topScreen())), c.teacher);
    // The teacher's composer is only checked for its type, not used to send.
    if (c.teacher) continue;
    // The label is tapped exactly as shown, leading spaces included.
    app.tap("        全部学生、老师");
    app.type(platform::reader::Locator::withTestId(NoticeComposer::kTextTestId), "明天放假");
    app.tap("发送");
    ASSERT_TRUE(app.runUntil([&] { return std::dynamic_pointer_cast<NOSeeViewController>(app.topScreen()) != nullptr; }));
    app.advance(1000);
    app.settle();
    EXPECT_EQ(app.countOf(kReceiptsPath), 2u) << "the receipts do not reload";
  }
}

}  // namespace
