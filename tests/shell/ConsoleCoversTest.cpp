// The covers a person touches from pondlet: a tap on what lies under each is refused
// with what covers it and the way past it, and `tap outside` touches the cover as a
// finger beside its content does, with what that does on the phone. The picker's bar
// over its list and the camera name their own ways: scrolling, and `pick`.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "AppConsole.h"
#include "AppHarness.h"
#include "LaunchRoads.h"
#include "SampleMovie.h"
#include "SampleReplies.h"
#include "controllers/Application.h"
#include "safety/DirectorStatusGrid.h"

namespace {

using apptest::AppHarness;
using platform::ScriptedReply;

const std::string kStudents = "/Shuttle_getStudentStaus.do";

std::size_t rowsReading(const AppHarness& app, const std::string& text) {
  const auto rows = app.rows();
  return static_cast<std::size_t>(std::count(rows.begin(), rows.end(), text));
}

// Launches as `launch` does, then runs `lines`, which bring up what covers the screen.
void bringUp(AppHarness& app, AppConsole& console, const std::function<void(AppHarness&)>& launch,
             const std::string& lines) {
  launch(app);
  ASSERT_EQ(console(lines), 0) << console.err.str();
}

// Runs the one command `line`, which is refused with `reason` and touches nothing.
void expectRefused(AppHarness& app, AppConsole& console, const std::string& line, const std::string& reason) {
  const std::string before = app.screenText();
  EXPECT_EQ(console(line + "\n"), 1);
  EXPECT_EQ(console.err.str().rfind("line 1: " + reason + "\n", 0), 0u) << console.err.str();
  EXPECT_EQ(app.screenText(), before) << "the refused " << line << " touched nothing";
}

// The director's attendance grid of the first class, with one student.
void openDirectorsGrid(AppHarness& app) {
  app.server().reply(apptest::kClassesPath, ScriptedReply::json(apptest::successReply(apptest::sampleClasses())));
  apptest::launchSignedIn(app, apptest::directorRecord());
  ASSERT_TRUE(app.runUntil([&] { return app.app().classArray.size() == 3; }));
  const platform::Json student = {{"student_id", "50101"}, {"student_name", "黄俊熙"}, {"status", "1"}};
  app.server().reply(kStudents, ScriptedReply::json(apptest::successReply(platform::Json::array({student}))));
  app.tap("学生考勤");
  app.waitFor("黄俊熙");
}

// The sign-in screen with one saved account, whose automatic sign-in was refused.
void openSignInScreen(AppHarness& app) {
  app.saveSignIns({apptest::signIn("13800000001", "123456", "2")});
  app.server().reply("/Safe_userLogin.do", ScriptedReply::json(apptest::failureReply("账号已停用")));
  app.launch();
  app.advance(1000);
}

struct CoverCase {
  const char* what;
  std::function<void(AppHarness&)> launch;
  std::string bringsUp;  // console lines that bring the cover up
  std::string refused;   // a tap on what lies under the cover
  std::string reason;
  // What the tap outside did, as the phone does it.
  std::function<void(AppHarness&, AppConsole&)> afterOutside;
};

TEST(ConsoleCovers, ATapUnderACoverIsRefusedAndTapOutsideTouchesTheCover) {
  const CoverCase cases[] = {
      {"the class list's pop-over", openDirectorsGrid, "tap 小一班\n", "tap 黄俊熙",
       "\"黄俊熙\" is covered by a popup; a tap there reaches only that (`tap outside` touches it)",
       [](AppHarness& app, AppConsole& console) {
         EXPECT_EQ(rowsReading(app, "中一班"), 0u) << "the list closed";
         EXPECT_TRUE(app.shows("小一班")) << "nothing was chosen";
         EXPECT_EQ(app.server().requestsTo(kStudents).size(), 1u);
         auto grid = std::dynamic_pointer_cast<DirectorStatusGrid>(app.topScreen());
         ASSERT_TRUE(grid);
         const auto& arrow = *grid->pushView->imageArray.front();
         EXPECT_NEAR(arrow.transform().angle(), 0, 1e-9) << "the arrow points down";
         EXPECT_TRUE(arrow.animations().empty()) << "and has turned when the command returns";
         // Opened again, the list offers each class once.
         ASSERT_EQ(console("tap 小一班\n"), 0) << console.err.str();
         EXPECT_EQ(app.rows(), (std::vector<std::string>{"已入园 | 已离园 | 未入园", "小一班", "中一班", "大一班"}));
       }},
      {"the tag panel", [](AppHarness& app) { apptest::launchSignedIn(app, apptest::teacherRecord()); },
       "open ExpertsClassroomViewController\ntap 筛选\n", "tap 成长小课堂",
       "\"成长小课堂\" is covered by a popup; a tap there reaches only that (`tap outside` touches it)",
       [](AppHarness& app, AppConsole&) {
         EXPECT_FALSE(app.exists(platform::reader::Locator::withText("宇宙无敌超级美丽大帅哥"))) << "the panel closed";
         EXPECT_EQ(app.topScreen()->view()->alpha(), 1) << "the list is no longer dimmed";
         EXPECT_TRUE(app.exists(platform::reader::Locator::withText("成长小课堂")));
       }},
      {"the feed's reply bar", [](AppHarness& app) { apptest::launchSignedIn(app, apptest::teacherRecord()); },
       "open answerViewController_zq\ntap fw_r2_c2.png\ntype 评论... 我也想知道\n", "tap 展开",
       "\"展开\" is covered by a dimming layer; a tap there reaches only that (`tap outside` touches it)",
       [](AppHarness& app, AppConsole&) {
         EXPECT_FALSE(app.exists(platform::reader::Locator::withText("发表"))) << "the bar closed";
         EXPECT_FALSE(app.shows("我也想知道")) << "without sending";
       }},
      {"the sign-in's saved accounts", openSignInScreen, "tap xiala\n", "tap 老师",
       "\"老师\" is covered by a clear layer (row: 13800000001); a tap there reaches only that (`tap outside` "
       "touches it)",
       [](AppHarness& app, AppConsole&) {
         EXPECT_EQ(rowsReading(app, "13800000001"), 0u) << "the list closed";
         const std::string screen = app.screenText();
         EXPECT_NE(screen.find("button: 老师\nbutton: 园长 [selected]\n"), std::string::npos) << "老师 stays unchosen:\n"
                                                                                           << screen;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AppHarness app;
    AppConsole console;
    ASSERT_NO_FATAL_FAILURE(bringUp(app, console, c.launch, c.bringsUp));
    expectRefused(app, console, c.refused, c.reason);

    ASSERT_EQ(console("tap outside\n"), 0) << console.err.str();
    c.afterOutside(app, console);
  }
}

// ---- What lies over a whole screen, and the platform's own covers.

// The teacher's activity feed with one post of her own, of two pictures.
void openActivityFeed(AppHarness& app) {
  const platform::Json post = {{"activity_id", "31"},
                               {"activity_title", ""},
                               {"activity_content", "春游去了植物园"},
                               {"kindergarten_id", "101"},
                               {"picture_url_list", "sample/nap-1.jpg,sample/nap-2.jpg"},
                               {"publish_time", "2024-10-14 16:20:05"},
                               {"publisher_id", "201"},
                               {"publisher_name", "林晓雯"},
                               {"publisher_roletype", "2"},
                               {"rowindex", "1"},
                               {"publisher_face", "upload/face/201.jpg"}};
  app.server().reply("/Home_getActivityList.do",
                     ScriptedReply::json(apptest::successReply(platform::Json::array({post}))));
  apptest::launchSignedIn(app, apptest::teacherRecord());
  app.tap("校园活动");
  app.waitFor("春游去了植物园");
}

void launchTeacher(AppHarness& app) { apptest::launchSignedIn(app, apptest::teacherRecord()); }

// The teacher's movie screen from the expert classroom, its six-second movie playing.
void playAMovie(AppHarness& app) {
  app.server().reply("/media/sample.mov",
                     ScriptedReply::text(samplemovies::movieBytes({.lengthMs = 6000, .brand = "qt  "}), "video/quicktime"));
  launchTeacher(app);
  AppConsole console;
  ASSERT_EQ(console("open ExpertsClassroomViewController\ntap #play\n"), 0) << console.err.str();
  ASSERT_TRUE(app.runUntil([&] { return app.player() && app.player()->state == "playing"; }));
  app.settle();
  app.allowPendingTimers();  // the movie's end
}

// Twelve students for the class's next ask, more than a screen holds.
void replyTwelveStudents(AppHarness& app) {
  platform::Json rows = platform::Json::array();
  const char* names[] = {"黄俊熙", "吴可馨", "周子墨", "李沐阳", "陈雨桐", "王一诺", "赵子涵", "孙悦然", "钱思远", "冯嘉怡",
                         "何俊杰", "梁思琪"};
  int id = 50201;
  for (const char* name : names) {
    rows.push_back({{"student_id", std::to_string(id++)}, {"student_name", name}, {"status", "1"}, {"gps_id", ""}});
  }
  app.server().reply(kStudents, ScriptedReply::json(apptest::successReply(rows)));
}

// The teacher's 宝贝定位 with twelve students, the last ones at the foot of the screen.
void launchWithStudents(AppHarness& app) {
  replyTwelveStudents(app);
  launchTeacher(app);
  app.tap("宝贝定位");
  app.waitFor("梁思琪");
}

struct ScreenCoverCase {
  const char* what;
  std::function<void(AppHarness&)> launch;
  std::string bringsUp;
  std::vector<std::string> shown;  // lines `show` prints
  std::string hidden;              // what lies under the cover, which `show` leaves out
  std::string refused;             // a tap on what lies under it, and its reason
  std::string reason;
  std::string back;                // the reason `back` is refused; empty when it reaches the bar
  std::string tab;                 // the reason `tab 班级` is refused; empty when not tried
  std::string outside;             // the reason `tap outside` is refused; empty when it touches
  std::function<void(AppHarness&)> afterOutside;
};

TEST(ConsoleCovers, WhatLiesOverAScreenIsPrintedInsteadOfWhatItHidesAndNamesTheWayPastIt) {
  const std::string viewer = "what lies over it (pictures: nap-1.jpg | nap-2.jpg [page 1 of 2])";
  const std::string tabUnder = "the tab \"班级\" is not in sight: the screen is covered by ";
  const std::string deleteAlert =
      "the alert \"确认删除!\" is open: `alert BUTTON` presses one of its buttons (取消, 确认)";
  const std::string avatarSheet =
      "the action sheet is open: `alert BUTTON` presses one of its buttons (打开照相机, 从手机相册获取, 取消)";
  const std::string shareSheet =
      "the action sheet \"分享到\" is open: `alert BUTTON` presses one of its buttons (微信, QQ, 取消)";
  const ScreenCoverCase cases[] = {
      {"the activity feed's picture viewer", openActivityFeed, "tap #post-picture-1\n",
       {"pictures: nap-1.jpg | nap-2.jpg [page 1 of 2]"}, "春游去了植物园", "tap 春游去了植物园",
       "\"春游去了植物园\" is covered by " + viewer + "; a tap there reaches only that (`tap outside` touches it)",
       "the back item is covered by " + viewer + "; a tap there reaches only that (`tap outside` touches it)",
       tabUnder + viewer + "; `tap outside` touches it", "",
       [](AppHarness& app) {
         EXPECT_FALSE(app.exists(platform::reader::Locator::withTestId("picture-viewer"))) << "the viewer closed";
       }},
      {"the Q&A feed's picture viewer", launchTeacher, "open answerViewController_zq\ntap #9999\n",
       {"title: 我的提问", "pictures: ppp111.png"}, "天天爸爸", "tap 展开",
       "\"展开\" is covered by what lies over it (pictures: ppp111.png); a tap there reaches only that (`tap outside` "
       "touches it)",
       "", tabUnder + "what lies over it (pictures: ppp111.png); `tap outside` touches it", "",
       [](AppHarness& app) { EXPECT_TRUE(app.shows("天天爸爸")) << "the viewer closed"; }},
      {"the full-screen movie player", playAMovie, "show\n", {"button: 退出全屏"}, "筛选",
       "tap 筛选", "\"筛选\" is not in sight: the screen is covered by the full-screen player; `tap 退出全屏` leaves it",
       "the back item is not in sight: the screen is covered by the full-screen player; `tap 退出全屏` leaves it",
       tabUnder + "the full-screen player; `tap 退出全屏` leaves it", "",
       [](AppHarness& app) { EXPECT_TRUE(app.player() && app.player()->fullscreen) << "a touch on it changes nothing"; }},
      {"the delete alert", openActivityFeed, "tap 删除\n",
       {"alert", "  message: 确认删除!"}, "", "tap 删除", deleteAlert, deleteAlert, deleteAlert,
       "the alert \"确认删除!\" takes only its buttons: `alert BUTTON` presses one of its buttons (取消, 确认)", nullptr},
      {"the avatar's action sheet", launchTeacher, "tab 我的\ntap 个人信息\ntap touxiang2\n",
       {"sheet", "  button: 打开照相机"}, "", "tap 昵称", avatarSheet, avatarSheet, avatarSheet, "",
       [](AppHarness& app) { EXPECT_FALSE(app.sheet()) << "a touch beside the sheet is its 取消"; }},
      {"the share sheet", launchTeacher, "open VideoTableViewCell_zq\ntap #share\n", {"sheet: 分享到"}, "", "tap #share",
       shareSheet, shareSheet, shareSheet, "",
       [](AppHarness& app) {
         EXPECT_TRUE(app.shows("分享已取消")) << "the share was cancelled";
       }},
      {"the keyboard", launchWithStudents, "tap 请输入姓名\n", {"keyboard"}, "梁思琪",
       "tap 梁思琪",
       "\"梁思琪\" is covered by the keyboard; a tap there reaches only that (`tap outside` touches the screen above it)",
       "", "", "",
       [](AppHarness& app) { EXPECT_EQ(app.screenText().find("keyboard"), std::string::npos) << "it went down"; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AppHarness app;
    AppConsole console;
    ASSERT_NO_FATAL_FAILURE(bringUp(app, console, c.launch, c.bringsUp));

    ASSERT_EQ(console("show\n"), 0) << console.err.str();
    const std::string shown = console.out.str();
    for (const auto& line : c.shown) {
      EXPECT_NE(shown.find("\n" + line + "\n"), std::string::npos) << line << " in:\n" << shown;
    }
    if (!c.hidden.empty()) {
      EXPECT_EQ(shown.find(c.hidden), std::string::npos) << "what it hides:\n" << shown;
    }

    expectRefused(app, console, c.refused, c.reason);
    if (!c.back.empty()) expectRefused(app, console, "back", c.back);
    if (!c.tab.empty()) expectRefused(app, console, "tab 班级", c.tab);
    if (!c.outside.empty()) {
      expectRefused(app, console, "tap outside", c.outside);
    } else {
      EXPECT_EQ(console("tap outside\n"), 0) << console.err.str();
      c.afterOutside(app);
    }
  }
}

// A row the picker's bar lies over is refused with the way to bring it out, and that
// way takes it.
TEST(ConsoleCovers, ARowUnderThePickersBarIsRefusedSayingScrollingBringsItOut) {
  AppHarness app;
  replyTwelveStudents(app);
  launchTeacher(app);
  AppConsole console;
  ASSERT_EQ(console("tap 通知\nwaitfor 收件箱\ntap xiugai\ntap 选择学生\n"), 0) << console.err.str();
  ASSERT_TRUE(app.runUntil([&] { return app.rows().size() == 12; })) << app.screenText();

  expectRefused(app, console, "tap 赵子涵",
                "\"赵子涵\" is covered by what lies over it (button: 全选; button: 确定); a tap there reaches only that "
                "(scrolling down brings it out)");

  ASSERT_EQ(console("scroll down\ntap 赵子涵\n"), 0) << console.err.str();
  EXPECT_NE(app.screenText().find("row: 赵子涵 [image dui2]\n"), std::string::npos) << app.screenText();
}

// The camera reads as the camera and the way to take a photo, which `back` names too.
TEST(ConsoleCovers, TheCameraNamesPickAsTheWayToTakeAPhoto) {
  AppHarness app;
  launchTeacher(app);
  AppConsole console;
  ASSERT_EQ(console("tab 我的\ntap 个人信息\ntap touxiang2\nalert 打开照相机\nshow\n"), 0) << console.err.str();
  EXPECT_NE(console.out.str().find("> show\n--- screen ---\ncamera: `pick` takes a photo\nbutton: 取消\n"),
            std::string::npos)
      << console.out.str();

  expectRefused(app, console, "back", "the camera has no back item: `pick` takes a photo, `tap 取消` closes it");

  ASSERT_EQ(console("pick\n"), 0) << console.err.str();
  EXPECT_EQ(app.title(), "个人信息") << "the photo was taken and the camera closed";
}

}  // namespace
