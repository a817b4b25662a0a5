// The covers a person touches from pondlet: a tap on what lies under each is refused
// with what covers it, and `tap outside` touches the cover as a finger beside its
// content does, with what that does on the phone.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "AppConsole.h"
#include "AppHarness.h"
#include "LaunchRoads.h"
#include "SampleReplies.h"
#include "safety/DirectorStatusGrid.h"

namespace {

using apptest::AppHarness;
using platform::ScriptedReply;

const std::string kStudents = "/Shuttle_getStudentStaus.do";

std::size_t rowsReading(const AppHarness& app, const std::string& text) {
  const auto rows = app.rows();
  return static_cast<std::size_t>(std::count(rows.begin(), rows.end(), text));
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
    c.launch(app);
    AppConsole console;
    ASSERT_EQ(console(c.bringsUp), 0) << console.err.str();
    const std::string covered = app.screenText();

    EXPECT_EQ(console(c.refused + "\n"), 1);
    EXPECT_EQ(console.err.str().rfind("line 1: " + c.reason + "\n", 0), 0u) << console.err.str();
    EXPECT_EQ(app.screenText(), covered) << "the refused tap touched nothing";

    ASSERT_EQ(console("tap outside\n"), 0) << console.err.str();
    c.afterOutside(app, console);
  }
}

}  // namespace
