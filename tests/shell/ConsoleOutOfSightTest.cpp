// What lies in a list out of sight, named from pondlet: the Nth of several when fewer
// are in sight, and a text a `waitfor` waited for in vain, each with the way to scroll.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AppConsole.h"
#include "AppHarness.h"
#include "LaunchRoads.h"
#include "SampleReplies.h"
#include "classnews/TeaDieryViewController.h"
#include "shell/TabBarController.h"

namespace {

using apptest::AppHarness;
using platform::ScriptedReply;

const std::string kStudents = "/Shuttle_getStudentStaus.do";

void launchTeacher(AppHarness& app) { apptest::launchSignedIn(app, apptest::teacherRecord()); }

// The student picker of the teacher's notice composer, listing twenty students in
// sections by initial: 朱思琪 last, under Z.
void openStudentPicker(AppHarness& app) {
  launchTeacher(app);
  const std::vector<std::string> names = {"朱思琪", "安心", "白雪", "蔡文", "陈一鸣", "邓超", "范思哲", "高雅婷",
                                          "胡一鸣", "姜一诺", "孔明", "李想", "马浩宇", "宁静", "欧阳子琪",
                                          "潘多", "秦川", "任真", "孙悦", "王子涵"};
  auto rows = platform::Json::array();
  for (std::size_t i = 0; i < names.size(); ++i) {
    rows.push_back({{"student_id", std::to_string(50300 + i)}, {"student_name", names[i]}});
  }
  app.server().reply(kStudents, ScriptedReply::json(apptest::successReply(rows)));
  TabBarController::of(app.app())->nav1->pushViewController(std::make_shared<TeaDieryViewController>(), false);
  app.settle();
  app.tap("   选择学生");
  app.waitFor("安心");
}

TEST(ConsoleOutOfSight, WhatLiesOutOfSightIsNamedWithTheWayToScroll) {
  struct Case {
    const char* what;
    void (*launch)(AppHarness&);
    std::string before;  // lines that bring the list to where it is
    std::string line;    // the line refused
    std::string reason;
  };
  const Case cases[] = {
      {"the second reply button, in the row below", launchTeacher, "open answerViewController_zq\n",
       "tap fw_r2_c2.png 2", "\"fw_r2_c2.png\" number 2 is out of sight; scroll down"},
      {"the second, held", launchTeacher, "open answerViewController_zq\n", "hold fw_r2_c2.png 2",
       "\"fw_r2_c2.png\" number 2 is out of sight; scroll down"},
      {"the second, at the end of the feed", launchTeacher,
       "open answerViewController_zq\nscroll down\nscroll down\nscroll down\nscroll down\nscroll down\n",
       "tap fw_r2_c2.png 2", "\"fw_r2_c2.png\" number 2 is out of sight; scroll up"},
      {"more than the feed holds", launchTeacher, "open answerViewController_zq\n", "tap fw_r2_c2.png 99",
       "1 in sight has \"fw_r2_c2.png\", not 99"},
      {"a student below the fold", openStudentPicker, "", "waitfor 朱思琪 1",
       "\"朱思琪\" did not show within 1000 ms: \"朱思琪\" is out of sight; scroll down"},
      {"a text nowhere", openStudentPicker, "", "waitfor 没有 1",
       "\"没有\" did not show within 1000 ms"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AppHarness app;
    c.launch(app);
    AppConsole console;
    ASSERT_EQ(console(c.before), 0) << console.err.str();
    EXPECT_EQ(console(c.line + "\n"), 1);
    EXPECT_EQ(console.err.str().rfind("line 1: " + c.reason + "\n", 0), 0u) << console.err.str();
  }
}

}  // namespace
