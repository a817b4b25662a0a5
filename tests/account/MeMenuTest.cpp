// The Me menu: its rows, the header by role, the chat tab's badge on every appearance,
// and what each row opens.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "MeTabKit.h"
#include "account/guanyuViewController.h"
#include "kits/IMKit.h"

namespace {

using apptest::AppHarness;
using namespace accounttest;

// The rows in display order; the test compares them as one vector, so an added, dropped or
// reordered row fails.
const std::vector<std::string> kMenu = {"个人信息",     "班级通讯录", "老师点到",     "安全中心", "关于我们",
                                        "塘鹭服务协议", "隐私政策",   "塘鹭号码规则", "退出登录"};

// The chat tab is index 1 of the tab list; an empty optional means no badge at all, which the
// tests keep apart from a badge reading "0".
std::optional<std::string> chatBadge(AppHarness& app) { return app.tabs().at(1).badge; }

// One signed-in role: its launch record plus the nickname and relative face path its header should
// show.
struct RoleCase {
  const char* role;
  platform::Json record;
  const char* nickname;
  const char* face;
};

TEST(MeMenu, ShowsTheMenuAndTheHeaderOfTheSignedInRole) {
  const RoleCase cases[] = {
      {"teacher", apptest::teacherRecord(), "林老师", "upload/face/201.jpg"},
      {"director", apptest::directorRecord(), "陈园长", "upload/face/d9.jpg"},
  };
  // Each role gets a fresh harness, so nothing from the first case carries into the second.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.role);
    AppHarness app;
    auto menu = launchOnMeTab(app, c.record);
    EXPECT_EQ(app.title(), "我的");
    EXPECT_EQ(app.rows(), kMenu);
    EXPECT_TRUE(app.shows(c.nickname));
    // The face URL is the server's base URL joined to the record's relative path, e.g. baseURL +
    // "upload/face/201.jpg" for the teacher.
    EXPECT_EQ(menu->headImage->imageURL(), app.server().baseURL() + c.face);
    EXPECT_EQ(menu->headImage->placeholderImage(), platform::Image::named("touxiang2"));
    EXPECT_FALSE(app.tabs().at(2).badge);
    EXPECT_FALSE(app.app().myTabar->tabBar()->isHidden());

    auto& table = *menu->tableView;
    EXPECT_EQ(table.style(), platform::TableViewStyle::grouped);
    // The grouped table's first section header is 20 high, the second 1, and row 5 of section 1 is
    // 46 high.
    EXPECT_EQ(table.rectForHeaderInSection(0).height(), 20);
    EXPECT_EQ(table.rectForHeaderInSection(1).height(), 1);
    EXPECT_EQ(table.rectForRow({1, 5}).height(), 46);
    // Every test here ends by waiting for a request to "/Face_getNewestVersion.do"; ASSERT stops
    // the case if it never comes.
    ASSERT_TRUE(app.waitForRequests("/Face_getNewestVersion.do"));
  }
}

TEST(MeMenu, AnEmptyRoleTakesTheDirectorsHeader) {
  AppHarness app;
  auto record = apptest::directorRecord();
  // A blank roleType, with a marker text in teacher_nickname, shows the director's nickname and
  // never the teacher field.
  record["roleType"] = "";
  record["teacher_nickname"] = "不该显示";
  launchOnMeTab(app, record);
  EXPECT_TRUE(app.shows("陈园长"));
  EXPECT_FALSE(app.shows("不该显示"));
  ASSERT_TRUE(app.waitForRequests("/Face_getNewestVersion.do"));
}

// The chat tab's badge follows the kit each time the menu comes into view: tab switches
// and coming back from a pushed screen; system conversations do not count.
TEST(MeMenu, SetsTheChatBadgeEachTimeItAppears) {
  AppHarness app;
  launchOnMeTab(app, apptest::teacherRecord());
  auto& kit = platform::IMKit::shared();
  EXPECT_FALSE(chatBadge(app));

  // 9 private plus 3 group unreads make the badge "12"; the 50 system unreads are left out. The
  // tab switch away and back is what makes the menu reappear and recount.
  kit.setUnreadCount(platform::IMConversation::privateChat, 9);
  kit.setUnreadCount(platform::IMConversation::group, 3);
  kit.setUnreadCount(platform::IMConversation::system, 50);
  app.tapTab("班级");
  app.tapTab("我的");
  EXPECT_EQ(chatBadge(app), "12");

  // Pushing a screen and popping it back is another appearance; with both counted kinds at 0 the
  // badge is removed, not set to "0".
  app.selectRow("安全中心");
  kit.setUnreadCount(platform::IMConversation::privateChat, 0);
  kit.setUnreadCount(platform::IMConversation::group, 0);
  app.tapLeftBarItem();
  EXPECT_EQ(app.title(), "我的");
  EXPECT_FALSE(chatBadge(app)) << "no badge below 1, not \"0\"";
  ASSERT_TRUE(app.waitForRequests("/Face_getNewestVersion.do"));
}

TEST(MeMenu, ANicknameChangedInTheSessionShowsOnReturn) {
  AppHarness app;
  launchOnMeTab(app, apptest::teacherRecord());
  app.selectRow("关于我们");
  // The nickname changes in the session while another screen is on top; the header shows it once
  // the menu reappears.
  app.app().session().setMyNickname("小林");
  app.tapLeftBarItem();
  EXPECT_TRUE(app.shows("小林"));
  ASSERT_TRUE(app.waitForRequests("/Face_getNewestVersion.do"));
}

struct OpenCase {
  const char* row;
  const char* title;
  // Set only for rows that open guanyuViewController, giving the page index it must carry.
  std::optional<std::int64_t> pageIndex;  // the web pages'
};

TEST(MeMenu, EachRowPushesItsScreenWithTheTabBarHidden) {
  const OpenCase cases[] = {
      {"个人信息", "个人信息", std::nullopt}, {"安全中心", "安全中心", std::nullopt}, {"关于我们", "关于我们", 1},
      {"塘鹭服务协议", "塘鹭服务协议", 2},    {"隐私政策", "塘鹭隐私政策", 3},        {"塘鹭号码规则", "塘鹭号码规则", 4},
  };
  // One harness for all rows; each case swipes back before the next, so every selection starts
  // from the menu.
  AppHarness app;
  auto menu = launchOnMeTab(app, apptest::directorRecord());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    app.selectRow(c.row);
    EXPECT_EQ(app.title(), c.title);
    EXPECT_EQ(app.barItems(platform::reader::BarSide::left), std::vector<std::string>{"fanhui"});
    EXPECT_TRUE(app.app().myTabar->tabBar()->isHidden());
    // The menu row is deselected once the screen is pushed.
    EXPECT_EQ(menu->tableView->indexPathForSelectedRow(), std::nullopt);
    auto top = app.topScreen();
    EXPECT_TRUE(top->hidesBottomBarWhenPushed());
    // Web-page rows must push guanyuViewController with the case's index, e.g. "隐私政策" gives index
    // 3 under the title "塘鹭隐私政策".
    if (c.pageIndex) {
      ASSERT_TRUE(std::dynamic_pointer_cast<guanyuViewController>(top));
      EXPECT_EQ(std::dynamic_pointer_cast<guanyuViewController>(top)->index, *c.pageIndex);
    }
    // swipeBack reports whether the swipe popped; settle lets the pop finish before the title and
    // tab bar are read.
    EXPECT_TRUE(app.swipeBack());
    app.settle();
    EXPECT_EQ(app.title(), "我的");
    EXPECT_FALSE(app.app().myTabar->tabBar()->isHidden());
  }
  ASSERT_TRUE(app.waitForRequests("/Face_getNewestVersion.do"));
}

// The roll-call register of the signed-in role, pushed with the tab bar hidden; every
// row first switches the system back-swipe on and deselects.
TEST(MeMenu, TheRollCallRowOpensTheRegisterOfTheRole) {
  // screen is the class name of the register each role should get.
  struct Case {
    const char* role;
    platform::Json record;
    const char* screen;
  };
  const Case cases[] = {
      {"teacher", apptest::teacherRecord(), "ThearcherToStudent"},
      {"director", apptest::directorRecord(), "ParserTeaViewController"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.role);
    AppHarness app;
    // An empty successful list, so the register loads without an error toast.
    app.server().reply("/Class_getCheckStudentList.do",
                       platform::ScriptedReply::json(apptest::successReply(platform::Json::array())));
    auto menu = launchOnMeTab(app, c.record);
    auto& edgeSwipe = *menu->navigationController()->interactivePopGestureRecognizer();
    // Turned off before the tap, so the checks below show that the row itself enables the
    // back-swipe and clears its delegate.
    edgeSwipe.setEnabled(false);
    app.selectRow("老师点到");
    EXPECT_EQ(menu->tableView->indexPathForSelectedRow(), std::nullopt);
    EXPECT_TRUE(edgeSwipe.isEnabled());
    EXPECT_FALSE(edgeSwipe.delegate());
    app.settle();
    EXPECT_EQ(app.topScreen()->className(), c.screen);
    EXPECT_EQ(app.title(), "老师点到");
    EXPECT_TRUE(app.topScreen()->hidesBottomBarWhenPushed());
    // Waits for the second request to the check-list endpoint, not just the first.
    ASSERT_TRUE(app.waitForRequests("/Class_getCheckStudentList.do", 2));
    // The back tap comes only after the loading HUD is gone.
    ASSERT_TRUE(app.runUntil([&] { return !app.hud(); }));
    app.tapLeftBarItem();
    app.settle();
    EXPECT_EQ(app.topScreen(), menu);
    EXPECT_FALSE(app.app().myTabar->tabBar()->isHidden());
    ASSERT_TRUE(app.waitForRequests("/Face_getNewestVersion.do"));
  }
}

// The class address book of the signed-in role, pushed with the tab bar hidden; the
// menu shows the tab bar again when it comes back.
TEST(MeMenu, TheAddressBookRowOpensTheClassBookOfTheRole) {
  // Reuses RoleCase with empty nickname and face; only the role and record matter here.
  const RoleCase cases[] = {
      {"teacher", apptest::teacherRecord(), "", ""},
      {"director", apptest::directorRecord(), "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.role);
    AppHarness app;
    app.server().reply("/Shuttle_getStudentStaus.do",
                       platform::ScriptedReply::json(apptest::successReply(platform::Json::array())));
    auto menu = launchOnMeTab(app, c.record);
    app.selectRow("班级通讯录");
    app.settle();
    // Only that some other screen is on top; its class is not checked.
    EXPECT_NE(app.topScreen(), menu);
    EXPECT_EQ(app.title(), "班级通讯录");
    EXPECT_TRUE(app.topScreen()->hidesBottomBarWhenPushed());
    ASSERT_TRUE(app.waitForRequests("/Shuttle_getStudentStaus.do"));
    ASSERT_TRUE(app.runUntil([&] { return !app.hud(); }));
    app.tapLeftBarItem();
    app.settle();
    EXPECT_EQ(app.topScreen(), menu);
    EXPECT_FALSE(app.app().myTabar->tabBar()->isHidden());
    ASSERT_TRUE(app.waitForRequests("/Face_getNewestVersion.do"));
  }
}

}  // namespace
