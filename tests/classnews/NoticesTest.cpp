// The notices of both roles: the inbox and outbox pages, opening a notice (shown read
// at once, marked read once, the unread counter lowered only for an unread notice),
// the toasts of refusals and lost connections, overtaken loads, and the composer.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "NoticeKit.h"
#include "classnews/DieoryViewController.h"
#include "classnews/MoreInfoViewController.h"
#include "classnews/NOSeeViewController.h"
#include "classnews/TeaDieryViewController.h"
#include "controllers/TabBarController.h"
#include "shell/TabBarController.h"

namespace {

using apptest::AppHarness;
using platform::Json;
using platform::ScriptedReply;
using platform::reader::Locator;
using namespace noticetest;
using namespace std::chrono_literals;

const char* kPages = InformViewController::kPagesTestId;

TEST(Notices, TheHubOpensBothPagesTheInboxWithItsEnvelopesTheOutboxWithTheSentNotices) {
  AppHarness app;
  app.server().reply(kInboxPath, rowsReply(Json::array({notice("1", "春季开放日", "2"), notice("2", "教研会议", "1"),
                                                        notice("3", "晨检", "0"), Json{{"content", "无状态"}}})));
  app.server().reply(kOutboxPath, rowsReply(Json::array({notice("7", "明天带水壶", "1", "", "2026-12-11 08:00")})));
  auto screen = openNotices(app, apptest::teacherRecord());
  EXPECT_EQ(app.title(), "通知");
  EXPECT_TRUE(app.app().myTabar->tabBar()->isHidden());
  EXPECT_EQ(app.barItems(platform::reader::BarSide::right), std::vector<std::string>{"xiugai"});
  ASSERT_TRUE(app.runUntil([&] { return app.rows().size() == 4; }));
  EXPECT_EQ(app.rows()[0], "春季开放日 | 2026-12-10 09:00");
  EXPECT_FALSE(app.hud()) << "the lists load without a loading look";

  struct Case {
    const char* content;
    const char* envelope;
  } envelopes[] = {{"春季开放日", "xinfeng1"}, {"教研会议", "xinfeng2"}, {"晨检", "xinfeng2"}, {"无状态", "xinfeng2"}};
  for (const auto& c : envelopes) EXPECT_EQ(envelopeOf(app, c.content), c.envelope) << c.content;

  const auto inbox = app.server().requestsTo(kInboxPath).at(0);
  EXPECT_EQ(inbox.queryValue("read_yes_no"), std::nullopt) << "the inbox asks with no parameters";
  EXPECT_EQ(app.server().requestsTo(kOutboxPath).at(0).queryValue("read_yes_no"), "1");

  showPage(app, kPages, "发件箱");
  EXPECT_EQ(app.rows(), std::vector<std::string>{"明天带水壶 | 2026-12-11 08:00"});
  EXPECT_EQ(screen->sendArray.size(), 1u);
}

TEST(Notices, OpeningANoticeShowsItReadAtOnceAndLowersTheCounterOnlyForAnUnreadOne) {
  AppHarness app;
  app.server().reply(kInboxPath, rowsReply(Json::array({notice("11", "春季开放日", "2", "开放日安排", "2026-12-09 10:30"),
                                                        notice("12", "教研会议", "1")})));
  app.server().reply(kReadPath, ScriptedReply::json(apptest::successReply(nullptr)).after(200ms));
  openNotices(app, apptest::teacherRecord(), "3");
  ASSERT_TRUE(app.runUntil([&] { return app.rows().size() == 2; }));

  app.selectRow("春季开放日");
  EXPECT_EQ(unreadCounter(), "3") << "lowered only once the server accepts";
  auto detail = std::dynamic_pointer_cast<MoreInfoViewController>(app.topScreen());
  ASSERT_TRUE(detail);
  EXPECT_EQ(app.title(), "通知");
  EXPECT_TRUE(app.shows("开放日安排"));
  EXPECT_TRUE(app.shows("2026-12-09 10:30"));
  EXPECT_EQ(detail->textView->text(), "春季开放日");
  EXPECT_FALSE(detail->textView->isEditable());
  ASSERT_TRUE(app.runUntil([&] { return unreadCounter() == "2"; }));
  EXPECT_EQ(app.server().requestsTo(kReadPath).at(0).queryValue("notice_id"), "11");

  app.tapLeftBarItem();
  ASSERT_TRUE(app.waitForRequests(kInboxPath, 2)) << "the inbox reloads as the screen comes back";
  app.selectRow("教研会议");
  ASSERT_TRUE(app.waitForRequests(kReadPath, 2)) << "a read notice is marked again";
  app.tapLeftBarItem();
  ASSERT_TRUE(app.waitForRequests(kInboxPath, 3));
  app.settle();
  EXPECT_EQ(unreadCounter(), "2") << "a notice read before leaves the counter";
}

TEST(Notices, TheCounterNeverDropsBelowZero) {
  AppHarness app;
  app.server().reply(kInboxPath, rowsReply(Json::array({notice("11", "春季开放日", "2")})));
  app.server().reply(kReadPath, ScriptedReply::json(apptest::successReply(nullptr)));
  openNotices(app, apptest::teacherRecord(), "0");
  ASSERT_TRUE(app.runUntil([&] { return app.rows().size() == 1; }));
  app.selectRow("春季开放日");
  ASSERT_TRUE(app.waitForRequests(kReadPath));
  app.tapLeftBarItem();
  app.settle();
  EXPECT_EQ(unreadCounter(), "0");
}

TEST(Notices, AnInboxRowTappedAgainWhileItsMarkingIsUnderWayOpensOnceAndMarksOnce) {
  AppHarness app;
  app.server().reply(kInboxPath, rowsReply(Json::array({notice("11", "春季开放日", "2")})));
  app.server().reply(kReadPath, ScriptedReply::json(apptest::successReply(nullptr)).after(300ms));
  auto screen = openNotices(app, apptest::teacherRecord(), "4");
  ASSERT_TRUE(app.runUntil([&] { return app.rows().size() == 1; }));
  auto inbox = screen->leftTableView.lock();
  ASSERT_TRUE(inbox);
  // A second tap lands on the row before the detail has covered it.
  screen->didSelectRow(*inbox, {0, 0});
  screen->didSelectRow(*inbox, {0, 0});
  app.settle();
  ASSERT_TRUE(app.runUntil([&] { return unreadCounter() == "3"; }));
  EXPECT_EQ(app.countOf(kReadPath), 1u);
  EXPECT_EQ(TabBarController::of(app.app())->nav1->viewControllers().size(), 3u) << "hub, notices, one detail";
}

TEST(Notices, AFailedReadMarkingSaysTheConnectionTimedOutAndKeepsTheCounter) {
  struct Case {
    const char* what;
    ScriptedReply reply;
  } cases[] = {
      {"a refusal", ScriptedReply::json(apptest::failureReply("通知不存在"))},
      {"a lost connection", ScriptedReply::dropped()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AppHarness app;
    app.server().reply(kInboxPath, rowsReply(Json::array({notice("11", "春季开放日", "2")})));
    app.server().reply(kReadPath, c.reply);
    openNotices(app, apptest::teacherRecord(), "2");
    ASSERT_TRUE(app.runUntil([&] { return app.rows().size() == 1; }));
    app.selectRow("春季开放日");
    ASSERT_TRUE(app.runUntil([&] { return toast(app) == "连接超时,请稍后再试"; }));
    app.advance(1000);
    EXPECT_EQ(unreadCounter(), "2");
    EXPECT_TRUE(std::dynamic_pointer_cast<MoreInfoViewController>(app.topScreen())) << "the detail stays";
  }
}

TEST(Notices, ARefusedOrLostListLoadShowsItsToastAndKeepsTheRows) {
  for (const auto& c : failedLoads()) {
    SCOPED_TRACE(c.what);
    AppHarness app;
    app.server().replies(kInboxPath, {rowsReply(Json::array({notice("11", "春季开放日", "1")})), c.reply});
    app.server().replies(kOutboxPath, {rowsReply(Json::array({notice("21", "明天带水壶", "1")}))});
    app.server().reply(kReadPath, ScriptedReply::json(apptest::successReply(nullptr)));
    openNotices(app, apptest::teacherRecord());
    ASSERT_TRUE(app.runUntil([&] { return app.rows().size() == 1; }));
    app.selectRow("春季开放日");
    ASSERT_TRUE(app.waitForRequests(kReadPath));
    app.advance(1000);
    app.tapLeftBarItem();
    ASSERT_TRUE(app.runUntil([&] { return toast(app) == c.toast; }));
    app.advance(1000);
    EXPECT_EQ(app.rows(), std::vector<std::string>{"春季开放日 | 2026-12-10 09:00"});
  }
}

TEST(Notices, ARootThatIsNoListEmptiesThePageAndRowsThatAreNoObjectsAreSkipped) {
  AppHarness app;
  app.server().replies(kInboxPath,
                       {rowsReply(Json::array({notice("11", "春季开放日", "2"), "x", 3, notice("12", "教研会议", "1")})),
                        rowsReply(Json{{"notice_id", "13"}})});
  app.server().reply(kOutboxPath, rowsReply(Json::array()));
  app.server().reply(kReceiptsPath, rowsReply(Json::array()));
  app.server().reply(kReadPath, ScriptedReply::json(apptest::successReply(nullptr)));
  openNotices(app, apptest::teacherRecord());
  ASSERT_TRUE(app.runUntil([&] { return app.rows().size() == 2; }));
  EXPECT_EQ(app.rows()[1], "教研会议 | 2026-12-10 09:00");
  app.selectRow("教研会议");
  app.tapLeftBarItem();
  ASSERT_TRUE(app.runUntil([&] { return app.rows().empty(); }));
}

TEST(Notices, AnOvertakenInboxLoadIsDropped) {
  AppHarness app;
  app.server().replies(kInboxPath, {rowsReply(Json::array({notice("11", "旧的通知", "2")})).after(300ms),
                                    rowsReply(Json::array({notice("12", "新的通知", "2")}))});
  app.server().reply(kOutboxPath, rowsReply(Json::array({notice("21", "明天带水壶", "1")})));
  app.server().reply(kReceiptsPath, rowsReply(Json::array()));
  auto screen = openNotices(app, apptest::teacherRecord());
  ASSERT_TRUE(app.waitForRequests(kInboxPath));
  // Back from the receipts of a sent notice, the inbox loads again.
  showPage(app, kPages, "发件箱");
  ASSERT_TRUE(app.runUntil([&] { return app.rows().size() == 1; }));
  app.selectRow("明天带水壶");
  app.tapLeftBarItem();
  ASSERT_TRUE(app.waitForRequests(kInboxPath, 2));
  showPage(app, kPages, "收件箱");
  ASSERT_TRUE(app.runUntil([&] { return app.shows("新的通知"); }));
  EXPECT_FALSE(app.runUntil([&] { return app.shows("旧的通知"); }, 1000)) << "the older reply changes nothing";
  EXPECT_EQ(screen->fromArray.size(), 1u);
}

TEST(Notices, TheComposeItemOpensTheComposerOfTheRole) {
  for (const auto& c : bothRoles()) {
    SCOPED_TRACE(c.name);
    AppHarness app;
    openNotices(app, c.record);
    app.tapRightBarItem();
    EXPECT_EQ(static_cast<bool>(std::dynamic_pointer_cast<TeaDieryViewController>(app.topScreen())), c.teacher);
    EXPECT_EQ(static_cast<bool>(std::dynamic_pointer_cast<DieoryViewController>(app.topScreen())), !c.teacher);
  }
}

TEST(Notices, ASendFromTheComposerReloadsTheOutbox) {
  AppHarness app;
  app.server().replies(kOutboxPath, {rowsReply(Json::array()), rowsReply(Json::array({notice("31", "全园放假通知")}))});
  app.server().reply(kFullPath, ScriptedReply::json(apptest::successReply(nullptr, "发布成功")));
  openNotices(app, apptest::directorRecord());
  ASSERT_TRUE(app.waitForRequests(kOutboxPath));
  app.tapRightBarItem();
  app.tap("        全部学生、老师");
  app.type(Locator::withTestId(NoticeComposer::kTextTestId), "全园放假通知");
  app.tap("发送");
  ASSERT_TRUE(app.runUntil([&] { return std::dynamic_pointer_cast<InformViewController>(app.topScreen()) != nullptr; }));
  EXPECT_EQ(toast(app), "发布成功");
  ASSERT_TRUE(app.waitForRequests(kOutboxPath, 2));
  app.advance(1000);
  showPage(app, kPages, "发件箱");
  ASSERT_TRUE(app.runUntil([&] { return app.shows("全园放假通知"); }));
}

TEST(Notices, AnOutboxNoticeOpensItsReceiptsAndComingBackReloadsOnlyTheInbox) {
  AppHarness app;
  app.server().reply(kOutboxPath, rowsReply(Json::array({notice("41", "明天带水壶", "1")})));
  app.server().reply(kReceiptsPath, rowsReply(Json::array()));
  openNotices(app, apptest::directorRecord());
  showPage(app, kPages, "发件箱");
  ASSERT_TRUE(app.runUntil([&] { return app.rows().size() == 1; }));
  app.selectRow("明天带水壶");
  auto receipts = std::dynamic_pointer_cast<NOSeeViewController>(app.topScreen());
  ASSERT_TRUE(receipts);
  EXPECT_EQ(receipts->n.notice_id, "41");
  app.tapLeftBarItem();
  ASSERT_TRUE(app.waitForRequests(kInboxPath, 2));
  EXPECT_EQ(app.countOf(kOutboxPath), 1u);
}

}  // namespace
