// "云课堂" for a teacher and a director: the first load, days that open and close, a
// confirmed or cancelled date, the director's class change, refusals, lost
// connections, empty and malformed replies, and a reply overtaken by a newer request.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "DayPlansKit.h"
#include "ToastCases.h"
#include "classnews/BabycourseViewController.h"
#include "classnews/babyCourcuesViewController.h"
#include "controllers/TabBarController.h"

namespace daysplantest {
namespace {

using apptest::AppHarness;
using platform::ScriptedReply;
using platform::reader::Locator;
using namespace std::chrono_literals;

// Row names of the seven slots in the order the screen lists them.
const char* kSlotNames[] = {"早餐", "课堂一", "课间餐", "课堂二", "午餐", "午睡", "课堂三"};
// Plan words at the same index as their slot in kSlotNames; courseDay fills each slot with the
// date, a space and this word.
const char* kPlanWords[] = {"早餐", "课一", "加餐", "课二", "午饭", "午休", "课三"};

// The days among `dates` that show open: every slot name and plan, in slot order.
std::vector<std::string> openDays(const AppHarness& app, const std::vector<std::string>& dates) {
  // A day counts as open when each slot name is followed directly by that day's plan text, with
  // the slots found in order.
  std::vector<std::string> open;
  const std::vector<std::string> texts = app.texts();
  for (const auto& date : dates) {
    // Each date searches again from the first text, and std::find stops at the first match after
    // the previous one. So with two days open, the later day's "早餐" match is the earlier day's,
    // and the later day reads as closed; the calls below check it with at most one day open.
    auto at = texts.begin();
    bool all = true;
    for (int slot = 0; slot < 7 && all; ++slot) {
      at = std::find(at, texts.end(), kSlotNames[slot]);
      // The plan must be the very next text after its slot name, e.g. "课堂一" then "2027-01-05 课一".
      all = at != texts.end() && ++at != texts.end() && *at == date + " " + kPlanWords[slot];
    }
    if (all) open.push_back(date);
  }
  return open;
}

// Launches as `record` with two days scripted and opens "云课堂".
template <class S>
std::shared_ptr<S> openCourses(AppHarness& app, const platform::Json& record) {
  launchAs(app, record);
  // The reply is scripted before the screen opens, so the first load finds it waiting.
  app.server().reply(kCoursesPath, rowsReply({courseDay("2027-01-04"), courseDay("2027-01-05")}));
  auto screen = openFromHub<S>(app, "云课堂");
  waitForReply(app, kCoursesPath);
  return screen;
}

// The first reply is held back 150ms so the loading HUD can be seen before the days come.
TEST(CourseSchedule, TheTeachersDaysOpenAndCloseAndEachPlanIsNotBuiltYet) {
  AppHarness app;
  launchAs(app, apptest::teacherRecord());
  app.server().reply(kCoursesPath,
                     rowsReply({courseDay("2027-01-04"), courseDay("2027-01-05")}).after(150ms));
  auto screen = openFromHub<BabycourseViewController>(app, "云课堂");
  ASSERT_TRUE(screen);
  EXPECT_EQ(app.title(), "云课堂");
  ASSERT_TRUE(app.hud());
  EXPECT_EQ(app.hud()->text, "正在查询...");
  EXPECT_TRUE(app.app().myTabar->tabBar()->isHidden());
  waitForReply(app, kCoursesPath);
  // The teacher's own class, and no date key at all.
  EXPECT_EQ(paramsSentTo(app, kCoursesPath), (std::vector<std::map<std::string, std::string>>{{{"class_id", "302"}}}));

  EXPECT_TRUE(app.shows("2027-01-04"));
  EXPECT_TRUE(app.shows("2027-01-05"));
  // Every day starts closed, so no slot rows stand.
  EXPECT_TRUE(app.rows().empty());

  const std::vector<std::string> both = {"2027-01-04", "2027-01-05"};
  app.tap(Locator::withTestId("day-0"));
  EXPECT_EQ(openDays(app, both), (std::vector<std::string>{"2027-01-04"}));
  EXPECT_EQ(app.rows().size(), 1u);
  app.tap(Locator::withTestId("day-1"));
  // Both open; the second runs on below the screen.
  EXPECT_EQ(app.rows().size(), 2u);
  EXPECT_TRUE(screen->allModel[0].isopen && screen->allModel[1].isopen);
  // A second tap on day-0 closes it and leaves day-1 open.
  app.tap(Locator::withTestId("day-0"));
  EXPECT_EQ(openDays(app, both), (std::vector<std::string>{"2027-01-05"}));

  // A tap on the slot name does nothing; only the plan text brings up the unbuilt-feature toast.
  app.tap("课堂三");
  EXPECT_FALSE(app.hud());
  app.tap("2027-01-05 课三");
  ASSERT_TRUE(app.hud());
  EXPECT_EQ(app.hud()->text, "此功能尚未开发");
  // Lets the toast go, then checks that none of the taps reloaded the schedule.
  app.advance(1000);
  EXPECT_EQ(app.countOf(kCoursesPath), 1u);
}

TEST(CourseSchedule, AConfirmedDateLoadsItsDaysAllClosedAndACancelLoadsNothing) {
  AppHarness app;
  auto screen = openCourses<BabycourseViewController>(app, apptest::teacherRecord());
  app.tap(Locator::withTestId("day-0"));
  // The date the wheel stands on before any pick, read once day-0 is open.
  const std::string today = screen->timeView->timeStr();

  app.tapRightBarItem();
  EXPECT_EQ(app.wheelRow(), today);
  app.turnWheel("2027-01-01");
  // Cancel closes the wheel without sending anything: the count stays at the first load.
  app.tap("取消");
  EXPECT_FALSE(app.wheelRow());
  EXPECT_EQ(app.countOf(kCoursesPath), 1u);

  app.server().reply(kCoursesPath, rowsReply({courseDay("2027-01-01"), courseDay("2027-01-04"), courseDay("2027-01-05")}));
  app.tapRightBarItem();
  // The wheel reopens on the date turned to before the cancel, not on `today`.
  EXPECT_EQ(app.wheelRow(), "2027-01-01");
  // Confirm sends a second request carrying course_date beside the teacher's class 302.
  app.tap("确认");
  EXPECT_FALSE(app.wheelRow());
  waitForReply(app, kCoursesPath, 2);
  EXPECT_EQ(paramsSentTo(app, kCoursesPath).back(),
            (std::map<std::string, std::string>{{"class_id", "302"}, {"course_date", "2027-01-01"}}));
  EXPECT_TRUE(app.shows("2027-01-01"));
  EXPECT_EQ(screen->allModel.size(), 3u);
  // The new list replaces the old one with every day closed, so the open day-0 is gone.
  EXPECT_TRUE(app.rows().empty());
}

TEST(CourseSchedule, TheDirectorsClassChangeAsksForTheWheelsDayEvenAfterACancel) {
  AppHarness app;
  // A director's screen is another class, and the first load asks for the first sample class, 301,
  // with no date.
  auto screen = openCourses<babyCourcuesViewController>(app, apptest::directorRecord());
  ASSERT_TRUE(screen);
  EXPECT_TRUE(app.shows("小一班"));
  EXPECT_EQ(paramsSentTo(app, kCoursesPath).back(), (std::map<std::string, std::string>{{"class_id", "301"}}));

  app.tapRightBarItem();
  app.turnWheel("2027-01-06");
  // The cancel sends nothing, yet the wheel keeps 2027-01-06.
  app.tap("取消");
  EXPECT_EQ(app.countOf(kCoursesPath), 1u);

  app.server().reply(kCoursesPath, rowsReply({courseDay("2027-01-06")}));
  app.tap("小一班");
  EXPECT_EQ(app.rows(), (std::vector<std::string>{"小一班", "中一班", "大一班"}));
  // Picking 大一班 loads class 303 with the wheel's cancelled date, and the list of 01-06 replaces
  // the first two days.
  app.selectRow("大一班");
  waitForReply(app, kCoursesPath, 2);
  EXPECT_EQ(paramsSentTo(app, kCoursesPath).back(),
            (std::map<std::string, std::string>{{"class_id", "303"}, {"course_date", "2027-01-06"}}));
  EXPECT_TRUE(app.shows("大一班"));
  EXPECT_TRUE(app.shows("2027-01-06"));
  EXPECT_FALSE(app.shows("2027-01-04"));
}

TEST(CourseSchedule, ADirectorWithoutClassesAsksWithoutAClassAndGetsAnEmptyList) {
  AppHarness app;
  // launchSignedIn is called directly because launchAs would script the sample classes and wait
  // for them to arrive.
  apptest::launchSignedIn(app, apptest::directorRecord());
  app.server().reply(kCoursesPath, rowsReply({}));
  auto screen = openFromHub<babyCourcuesViewController>(app, "云课堂");
  waitForReply(app, kCoursesPath);
  EXPECT_TRUE(app.shows("班级"));
  // With no class to name, the request carries no class_id and no date.
  EXPECT_EQ(paramsSentTo(app, kCoursesPath).back(), (std::map<std::string, std::string>{}));
  app.tap("班级");
  EXPECT_TRUE(app.rows().empty());
}

// The hub stands before the director's class list has come: a screen opened in that
// moment reads "班级" and asks without a class until the director picks one; the bar
// offers the classes that came meanwhile, and a later reload of the list leaves the
// class shown as it is.
TEST(CourseSchedule, AScreenOpenedBeforeTheClassListCameAsksWithoutAClassUntilOneIsPicked) {
  AppHarness app;
  app.server().reply(apptest::kClassesPath,
                     ScriptedReply::json(apptest::successReply(apptest::sampleClasses())).heldAfter(0));
  apptest::launchSignedIn(app, apptest::directorRecord());
  app.server().reply(kCoursesPath, rowsReply({courseDay("2027-01-04")}));
  auto screen = openFromHub<babyCourcuesViewController>(app, "云课堂");
  ASSERT_TRUE(screen);
  waitForReply(app, kCoursesPath);
  EXPECT_TRUE(app.shows("班级"));
  EXPECT_EQ(paramsSentTo(app, kCoursesPath).back(), (std::map<std::string, std::string>{}));

  // Once released, the three classes arrive, and the bar still reads "班级" without sending a new
  // request.
  app.server().releaseHeldReplies();
  ASSERT_TRUE(app.runUntil([&] { return app.app().classArray.size() == 3; }));
  app.settle();
  EXPECT_TRUE(app.shows("班级"));
  EXPECT_FALSE(app.shows("小一班"));
  app.tap("班级");
  EXPECT_EQ(app.rows(), (std::vector<std::string>{"小一班", "中一班", "大一班"}));
  app.selectRow("中一班");
  waitForReply(app, kCoursesPath, 2);
  EXPECT_EQ(paramsSentTo(app, kCoursesPath),
            (std::vector<std::map<std::string, std::string>>{
                {}, {{"class_id", "302"}, {"course_date", screen->timeView->timeStr()}}}))
      << "one request before the pick, none when the classes came";
  EXPECT_TRUE(app.shows("中一班"));

  // The retry alert's reload of the list, now in another order.
  platform::Json reversed = apptest::sampleClasses();
  std::reverse(reversed.begin(), reversed.end());
  app.server().reply(apptest::kClassesPath, ScriptedReply::json(apptest::successReply(reversed)));
  // Asks for the class list again, as the retry alert would; the reversed order is then seen by
  // waiting for 大一班 at the front.
  app.app().getClass();
  ASSERT_TRUE(app.runUntil([&] { return app.app().classArray.front().class_name == "大一班"; }));
  EXPECT_TRUE(app.shows("中一班"));
  EXPECT_FALSE(app.shows("大一班"));
  // The reload neither changes the class shown nor sends another course request.
  EXPECT_EQ(app.countOf(kCoursesPath), 2u);
}

TEST(CourseSchedule, ARefusalOrALostConnectionKeepsTheDaysShown) {
  // Each case carries a scripted reply and the toast it should bring; see ToastCases.h.
  const auto cases = apptest::refusedOrCutOff("班级不存在");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AppHarness app;
    auto screen = openCourses<BabycourseViewController>(app, apptest::teacherRecord());
    // Opens the second day first, so it can be checked that the failure leaves the open day as it
    // was.
    app.tap(Locator::withTestId("day-1"));
    app.server().reply(kCoursesPath, c.reply);
    app.tapRightBarItem();
    app.tap("确认");
    waitForReply(app, kCoursesPath, 2);
    ASSERT_TRUE(app.hud());
    EXPECT_EQ(app.hud()->text, c.toast);
    app.advance(1000);
    EXPECT_TRUE(app.shows("2027-01-04"));
    // Only 2027-01-05 stays open after the toast, with the old list still in place.
    EXPECT_EQ(openDays(app, {"2027-01-04", "2027-01-05"}), (std::vector<std::string>{"2027-01-05"}));
  }
}

TEST(CourseSchedule, AnEmptyDayOrARootThatIsNoListShowsNoDaysAndNoMessage) {
  // Each reply is a success whose root holds no usable day list; all four cases end the same way.
  const std::pair<const char*, std::string> cases[] = {
      {"no rows", apptest::successReply(platform::Json::array())},
      {"root is text", apptest::successReply("")},
      {"root is an object", apptest::successReply(courseDay("2027-01-09"))},
      {"no root", R"({"resultCode":1,"message":"成功"})"},
  };
  for (const auto& [what, body] : cases) {
    SCOPED_TRACE(what);
    AppHarness app;
    auto screen = openCourses<BabycourseViewController>(app, apptest::teacherRecord());
    // Scripted after the first load, so only the confirmed load gets this reply.
    app.server().reply(kCoursesPath, ScriptedReply::json(body));
    app.tapRightBarItem();
    app.tap("确认");
    waitForReply(app, kCoursesPath, 2);
    EXPECT_FALSE(app.hud());
    // The old days are cleared as well, not only left unshown.
    EXPECT_TRUE(screen->allModel.empty());
    EXPECT_FALSE(app.shows("2027-01-04"));
    // A header of the replaced list, as a late tap would name it.
    screen->onClick(1);
    EXPECT_TRUE(screen->allModel.empty());
  }
}

TEST(CourseSchedule, AReplyForADateNoLongerChosenIsDropped) {
  AppHarness app;
  auto screen = openCourses<BabycourseViewController>(app, apptest::teacherRecord());
  // Replies go out in request order: the 2027-02-01 load gets the 100ms reply, and the 2027-03-01
  // load gets the 600ms one.
  app.server().replies(kCoursesPath, {rowsReply({courseDay("2027-02-01")}).after(100ms),
                                      rowsReply({courseDay("2027-03-01")}).after(600ms)});
  app.tapRightBarItem();
  app.turnWheel("2027-02-01");
  app.tap("确认");
  // The older request must reach the server first, so that it takes the first reply.
  ASSERT_TRUE(app.server().waitForRequestsTo(kCoursesPath, 2));
  app.tapRightBarItem();
  app.turnWheel("2027-03-01");
  app.tap("确认");
  // Three in all: the first load, 2027-02-01 and 2027-03-01.
  ASSERT_TRUE(app.waitForRequests(kCoursesPath, 3));
  // The older reply comes first: it ends the loading look and changes nothing.
  ASSERT_TRUE(app.runUntil([&] { return !app.hud(); }));
  EXPECT_TRUE(app.shows("2027-01-04"));
  EXPECT_FALSE(app.shows("2027-02-01"));
  // The newer reply arrives about 500ms later and is the one shown, with its single day.
  app.waitFor("2027-03-01");
  EXPECT_FALSE(app.shows("2027-02-01"));
  EXPECT_EQ(screen->allModel.size(), 1u);
}

}  // namespace
}  // namespace daysplantest
