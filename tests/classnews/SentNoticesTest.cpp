// The director's sent notices on one page: rows as high as their text, the receipts of
// a tapped notice, the director's composer whatever the role, refusals and lost
// connections that keep the rows, and a slow first load overtaken by the reload.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "NoticeKit.h"
#include "classnews/DieoryViewController.h"
#include "classnews/NOSeeViewController.h"
#include "classnews/SendBigViewController.h"
#include "shell/TabBarController.h"

namespace {

using apptest::AppHarness;
using platform::Json;
using platform::ScriptedReply;
using platform::reader::Locator;
using namespace noticetest;
using namespace std::chrono_literals;

// This text is long enough that its row must grow past the 66 of a short notice.
const std::string kLong =
    "本周五上午九点举行春季亲子开放日,请各班老师提前布置教室,并通知家长准时入园,家长请带好接送卡,"
    "活动结束后各班组织亲子游戏,中午十一点半离园。";

// Unscripted requests get an empty list of rows. The screen is pushed on nav1 and left to settle,
// and callers wait for whatever requests they need.
std::shared_ptr<SendBigViewController> openSent(AppHarness& app, const Json& record) {
  app.server().setDefaultReply(rowsReply(Json::array()));
  apptest::launchSignedIn(app, record);
  auto screen = std::make_shared<SendBigViewController>();
  TabBarController::of(app.app())->nav1->pushViewController(screen, false);
  app.settle();
  return screen;
}

// A one-line notice gets a 66-high row, while the long one gets the height its own getheight()
// reports, which is more than 66. The outbox is asked for without read_yes_no. Tapping a row opens
// its receipts with notice_id "51", and coming back sends no second outbox request.
TEST(SentNotices, EachRowIsAsHighAsItsTextAndOpensItsReceipts) {
  AppHarness app;
  app.server().reply(kOutboxPath, rowsReply(Json::array({notice("51", "明天带水壶", "1"), notice("52", kLong, "1")})));
  app.server().reply(kReceiptsPath, rowsReply(Json::array()));
  auto screen = openSent(app, apptest::directorRecord());
  EXPECT_EQ(app.title(), "通知");
  EXPECT_TRUE(app.app().myTabar->tabBar()->isHidden());
  ASSERT_TRUE(app.runUntil([&] { return app.rows().size() == 2; }));
  EXPECT_EQ(app.rows()[0], "明天带水壶 | 2026-12-10 09:00");
  EXPECT_FALSE(app.server().requestsTo(kOutboxPath).at(0).queryValue("read_yes_no")) << "asked with no parameters";
  auto list = screen->leftTableView;
  EXPECT_EQ(list->rectForRow({0, 0}).height(), 66);
  EXPECT_EQ(list->rectForRow({0, 1}).height(), screen->sendArray[1].getheight());
  EXPECT_GT(screen->sendArray[1].getheight(), 66);

  app.selectRow("明天带水壶");
  auto receipts = std::dynamic_pointer_cast<NOSeeViewController>(app.topScreen());
  ASSERT_TRUE(receipts);
  EXPECT_EQ(receipts->n.notice_id, "51");
  app.tapLeftBarItem();
  app.settle();
  EXPECT_EQ(app.countOf(kOutboxPath), 1u) << "coming back does not reload";
}

// The test signs in as a teacher, yet the compose item opens DieoryViewController. The first
// outbox reply is held 300 ms, and a send before it arrives triggers a second load that answers at
// once. That second load's row shows, and "旧的通知" from the slow first load never appears within
// 1000 ms.
TEST(SentNotices, TheComposerIsTheDirectorsWhateverTheRoleAndItsSendReloadsTheList) {
  AppHarness app;
  app.server().replies(kOutboxPath,
                       {rowsReply(Json::array({notice("51", "旧的通知", "1")})).after(300ms),
                        rowsReply(Json::array({notice("53", "全园放假通知", "1")}))});
  app.server().reply(kFullPath, ScriptedReply::json(apptest::successReply(nullptr, "发布成功")));
  openSent(app, apptest::teacherRecord());
  ASSERT_TRUE(app.waitForRequests(kOutboxPath));
  // Before the slow first load is back, a notice goes out and the list loads again.
  app.tapRightBarItem();
  ASSERT_TRUE(std::dynamic_pointer_cast<DieoryViewController>(app.topScreen()));
  app.tap("        全部学生、老师");
  app.type(Locator::withTestId(NoticeComposer::kTextTestId), "全园放假通知");
  app.tap("发送");
  ASSERT_TRUE(app.waitForRequests(kOutboxPath, 2));
  ASSERT_TRUE(app.runUntil([&] { return app.rows() == std::vector<std::string>{"全园放假通知 | 2026-12-10 09:00"}; }));
  EXPECT_FALSE(app.runUntil([&] { return app.shows("旧的通知"); }, 1000)) << "the overtaken load changes nothing";
  app.advance(1000);
}

// The first load shows one row. A send then triggers a reload that gets each failing reply from
// failedLoads(), and after its toast the original row is still listed.
TEST(SentNotices, ARefusedOrLostLoadShowsItsToastAndKeepsTheRows) {
  for (const auto& c : failedLoads()) {
    SCOPED_TRACE(c.what);
    AppHarness app;
    app.server().replies(kOutboxPath, {rowsReply(Json::array({notice("51", "明天带水壶", "1")})), c.reply});
    app.server().reply(kFullPath, ScriptedReply::json(apptest::successReply(nullptr, "发布成功")));
    openSent(app, apptest::directorRecord());
    ASSERT_TRUE(app.runUntil([&] { return app.rows().size() == 1; }));
    app.tapRightBarItem();
    app.tap("        全部学生、老师");
    app.type(Locator::withTestId(NoticeComposer::kTextTestId), "全园放假通知");
    app.tap("发送");
    ASSERT_TRUE(app.runUntil([&] { return toast(app) == c.toast; }));
    app.advance(1000);
    EXPECT_EQ(app.rows(), std::vector<std::string>{"明天带水壶 | 2026-12-10 09:00"});
  }
}

}  // namespace
