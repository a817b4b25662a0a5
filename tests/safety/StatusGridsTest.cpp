// "学生考勤" and "宝贝定位" for a teacher and a director: the class each asks for, the
// tiles, the name search escaped twice, the director's class pick read from the
// picker's own list, refusals and lost connections, what a tap opens, and the teacher's
// roll-call buttons.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "AttendanceKit.h"
#include "SafetyKit.h"
#include "controllers/TabBarController.h"
#include "safety/BabyLocationViewController.h"
#include "safety/BabyPositioningViewController.h"
#include "safety/PointViewController.h"
#include "safety/SafeTransferViewController.h"
#include "safety/SaveViewController.h"
#include "safety/TeaBigSafeViewController.h"
#include "safety/TeaPositingViewController.h"
#include "ui/StudentSearchRow.h"
#include "views/TextField.h"

namespace attendancetest {
namespace {

using apptest::AppHarness;
using platform::ScriptedReply;
using platform::reader::Locator;
using std::chrono::milliseconds;

// Finds the search row's button by its test id instead of by visible text.
const Locator kSearch = Locator::withTestId(StudentSearchRow::kButtonTestId);

// Launches as `record`, taps the hub's `title` and waits for the first students.
std::shared_ptr<StudentStatusGrid> openGrid(AppHarness& app, const platform::Json& record, const char* title,
                                            const platform::Json& rows = ownClass(),
                                            const platform::Json& classes = apptest::sampleClasses()) {
  launchAs(app, record, classes);
  // The reply is scripted before the tap, so the request the grid sends on opening gets `rows`.
  // waitForReply then holds until that reply has come back, so the tiles are filled when the grid
  // is returned.
  app.server().reply(kStudentsPath, rowsReply(rows));
  app.tap(title);
  auto grid = topAs<StudentStatusGrid>(app);
  waitForReply(app, kStudentsPath);
  return grid;
}

double searchTop(AppHarness& app) {
  // The name field is found by its placeholder; its y differs per screen (94, 99, 15 and 54 in the
  // cases below).
  return app.findAs<platform::TextField>(Locator::withPlaceholder("请输入姓名"))->frame().y();
}

TEST(StatusGrids, EachRoleOpensItsGridOfTheRightClassWithItsTiles) {
  struct Case {
    const char* what;
    platform::Json record;
    const char* title;
    const char* screen;
    std::map<std::string, std::string> sent;
    double searchTop;
    std::vector<std::string> tiles;
  };
  // Teachers ask for class 302 and directors for 301. The first load always sends an empty
  // student_name. Attendance tiles take their image from each row's status, while positioning
  // tiles all show quan2.
  const Case cases[] = {
      {"teacher attendance", apptest::teacherRecord(), "学生考勤", "SafeTransferViewController",
       {{"class_id", "302"}, {"student_name", ""}}, 94, {"黄俊熙 quan2", "吴可馨 quan1", "周子墨 hong"}},
      {"director attendance", apptest::directorRecord(), "学生考勤", "TeaBigSafeViewController",
       {{"class_id", "301"}, {"student_name", ""}}, 99, {"黄俊熙 quan2", "吴可馨 quan1", "周子墨 hong"}},
      {"teacher positioning", apptest::teacherRecord(), "宝贝定位", "TeaPositingViewController",
       {{"class_id", "302"}, {"student_name", ""}}, 15, {"黄俊熙 quan2", "吴可馨 quan2", "周子墨 quan2"}},
      {"director positioning", apptest::directorRecord(), "宝贝定位", "BabyPositioningViewController",
       {{"class_id", "301"}, {"student_name", ""}}, 54, {"黄俊熙 quan2", "吴可馨 quan2", "周子墨 quan2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AppHarness app;
    auto grid = openGrid(app, c.record, c.title);
    EXPECT_EQ(grid->className(), c.screen);
    EXPECT_EQ(app.title(), c.title);
    EXPECT_TRUE(grid->hidesBottomBarWhenPushed());
    EXPECT_TRUE(app.app().myTabar->tabBar()->isHidden());
    EXPECT_EQ(sentTo(app, kStudentsPath, 0), c.sent);
    EXPECT_EQ(searchTop(app), c.searchTop);
    EXPECT_EQ(tiles(*grid->myCollectionV), c.tiles);
    // Going back lands on the class hub, not on another grid.
    app.tapLeftBarItem();
    app.settle();
    EXPECT_TRUE(apptest::showsClassHub(app));
  }
}

TEST(StatusGrids, ASearchSendsTheTypedNameEscapedTwiceAndAnEmptyFieldSendsEmptyText) {
  struct Case {
    const char* typed;
    const char* rawName;  // as it stands in the query
  };
  // Each non-ASCII byte is percent-escaped and then the '%' itself is escaped again as %25. "zm"
  // passes through both rounds unchanged, and an empty field sends empty text.
  const Case cases[] = {{"子墨", "%25E5%25AD%2590%25E5%25A2%25A8"}, {"zm", "zm"}, {"", ""}};
  AppHarness app;
  auto grid = openGrid(app, apptest::teacherRecord(), "学生考勤");
  // Opening the grid already sent one request, so each case waits for one more than the last.
  std::size_t sent = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // Every case gets its own one-row reply with status "0", which is shown as "hong".
    app.server().reply(kStudentsPath, rowsReply(students({{"50203", "周子墨", "0"}})));
    app.type("请输入姓名", c.typed);
    app.tap(kSearch);
    waitForReply(app, kStudentsPath, ++sent);
    // The raw query is compared instead of parsed fields, so the two rounds of escaping are
    // checked exactly as sent.
    EXPECT_EQ(app.server().requestsTo(kStudentsPath).back().rawQuery,
              std::string("class_id=302&student_name=") + c.rawName);
    EXPECT_EQ(tiles(*grid->myCollectionV), (std::vector<std::string>{"周子墨 hong"}));
  }
}

TEST(StatusGrids, TheDirectorsPickQueriesTheClassOfThePickersOwnListWithTheTypedName) {
  AppHarness app;
  auto grid = openGrid(app, apptest::directorRecord(), "学生考勤");
  auto director = std::dynamic_pointer_cast<TeaBigSafeViewController>(grid);
  ASSERT_TRUE(director);
  EXPECT_EQ(director->pushView->labelArray[0]->text(), "小一班");

  app.type("请输入姓名", "可");
  app.tap("小一班");
  EXPECT_EQ(app.rows(), (std::vector<std::string>{"已入园 | 已离园 | 未入园", "小一班", "中一班", "大一班"}));
  ASSERT_TRUE(director->pushView->pop);
  // The popover's content starts at y 108 and is a third of the 667-point screen tall.
  EXPECT_EQ(director->pushView->pop->contentView->frame(), (platform::Rect{0, 108, 375, 667.0 / 3}));
  // The class list is loaded again while the picker is open: the choice is still the
  // row the picker offered.
  app.app().session().setClasses({app.app().classArray.begin() + 1, app.app().classArray.end()});
  app.server().reply(kStudentsPath, rowsReply(students({{"50305", "高可欣"}})));
  app.selectRow("大一班");
  waitForReply(app, kStudentsPath, 2);
  EXPECT_EQ(sentTo(app, kStudentsPath, 1),
            (std::map<std::string, std::string>{{"class_id", "303"}, {"student_name", "%E5%8F%AF"}}));
  EXPECT_EQ(director->pushView->labelArray[0]->text(), "大一班");
  EXPECT_EQ(tiles(*grid->myCollectionV), (std::vector<std::string>{"高可欣 quan2"}));

  // The search stays in the picked class.
  app.tap(kSearch);
  waitForReply(app, kStudentsPath, 3);
  // A later search keeps the class picked in the popover and does not fall back to the first
  // class.
  EXPECT_EQ(sentTo(app, kStudentsPath, 2).at("class_id"), "303");
}

TEST(StatusGrids, ADirectorWithoutClassesAsksWithoutAClassAndGetsAnEmptyList) {
  AppHarness app;
  auto grid = openGrid(app, apptest::directorRecord(), "宝贝定位", ownClass(), platform::Json::array());
  // With no classes, the query has no class_id key at all, not even an empty one.
  EXPECT_EQ(sentTo(app, kStudentsPath, 0), (std::map<std::string, std::string>{{"student_name", ""}}));
  // "班级" is the label the picker shows when it has no class. Tapping it lists no rows and leaves
  // the grid on top.
  app.tap("班级");
  EXPECT_TRUE(app.rows().empty());
  EXPECT_EQ(app.topScreen(), grid);
}

TEST(StatusGrids, ARefusalOrALostConnectionKeepsTheTilesAndARootThatIsNoListEmptiesThem) {
  struct Case {
    const char* what;
    ScriptedReply reply;
    const char* toast;  // none: no toast
    std::size_t tiles;
  };
  // A refusal shows the server's message, or "服务器异常" when that message is empty. A dropped
  // connection shows the timeout text. A success whose root holds text instead of a list clears
  // the tiles and shows no toast.
  const Case cases[] = {
      {"refused", ScriptedReply::json(apptest::failureReply("班级不存在")), "班级不存在", 3},
      {"refused without a message", ScriptedReply::json(apptest::failureReply("")), "服务器异常", 3},
      {"cut off", ScriptedReply::dropped(), "连接超时,请稍后再试", 3},
      {"root of text", ScriptedReply::json(apptest::successReply("")), nullptr, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AppHarness app;
    auto grid = openGrid(app, apptest::teacherRecord(), "宝贝定位");
    app.server().reply(kStudentsPath, c.reply);
    app.tap(kSearch);
    waitForReply(app, kStudentsPath, 2);
    if (c.toast) {
      ASSERT_TRUE(app.hud());
      EXPECT_EQ(app.hud()->text, c.toast);
      // The HUD is attached to the grid's own view.
      EXPECT_EQ(app.app().hud->superview(), grid->view());
      app.advance(1000);
    }
    EXPECT_EQ(tiles(*grid->myCollectionV).size(), c.tiles);
  }
}

TEST(StatusGrids, AnOvertakenSearchHasItsReplyDropped) {
  AppHarness app;
  auto grid = openGrid(app, apptest::teacherRecord(), "学生考勤");
  app.server().replies(kStudentsPath,
                       {rowsReply(students({{"1", "旧名单"}})).after(milliseconds(300)),
                        rowsReply(students({{"2", "新名单"}}))});
  app.tap(kSearch);
  // The first request must reach the server before the second one is sent, so that it takes the
  // slow 300 ms reply.
  waitUntilReceived(app, kStudentsPath, 2);
  grid->cilck();
  ASSERT_TRUE(app.runUntil([&] { return tiles(*grid->myCollectionV) == std::vector<std::string>{"新名单 quan2"}; }));
  // Waiting 700 ms, longer than the 300 ms delay, shows that the stale reply never replaces the
  // newer tiles.
  EXPECT_FALSE(app.runUntil([&] { return tiles(*grid->myCollectionV) != std::vector<std::string>{"新名单 quan2"}; },
                            700));
  EXPECT_FALSE(app.hud());
}

// The positioning grids open the map only for a watch; a row without the key has none.
TEST(StatusGrids, APositioningTileOpensTheWatchMapOnlyForAStudentWithAWatch) {
  // The three rows cover a watch id, an empty id and a row with no gps_id key. Only the first one
  // opens the map.
  platform::Json rows = students({{"50201", "黄俊熙", "1", "860201"}, {"50202", "吴可馨", "1", ""}});
  rows.push_back({{"student_id", "50203"}, {"student_name", "周子墨"}, {"status", "1"}});
  for (const auto& record : {apptest::teacherRecord(), apptest::directorRecord()}) {
    SCOPED_TRACE(record.value("roleType", ""));
    AppHarness app;
    auto grid = openGrid(app, record, "宝贝定位", rows);
    for (const char* name : {"吴可馨", "周子墨"}) {
      SCOPED_TRACE(name);
      app.tap(name);
      app.settle();
      EXPECT_EQ(app.topScreen(), grid);
      ASSERT_TRUE(app.hud());
      EXPECT_EQ(app.hud()->text, "宝贝暂无定位设备");
      app.advance(1000);
    }
    app.tap("黄俊熙");
    app.settle();
    auto map = topAs<BabyLocationViewController>(app);
    EXPECT_EQ(map->student.gps_id, "860201");
    EXPECT_EQ(map->student.student_name, "黄俊熙");
    // The map asks where the watch is; its answer's toast goes after a second.
    ASSERT_TRUE(app.waitForRequests(safetytest::kLocationPath));
    // Waits until the loading HUD is gone or has turned into a text toast.
    ASSERT_TRUE(app.runUntil([&] { return !app.hud() || app.hud()->mode == platform::HUDMode::text; }));
    app.advance(1000);
  }
}

TEST(StatusGrids, AnAttendanceTileOpensThePickUpRecordOfThatStudent) {
  for (const auto& record : {apptest::teacherRecord(), apptest::directorRecord()}) {
    SCOPED_TRACE(record.value("roleType", ""));
    AppHarness app;
    openGrid(app, record, "学生考勤");
    // The pick-up record screen opens even though its request is refused.
    app.server().reply(kShuttlePath, ScriptedReply::json(apptest::failureReply("稍后再试")));
    app.tap("吴可馨");
    app.settle();
    auto day = topAs<SaveViewController>(app);
    EXPECT_EQ(day->students.student_id, "50202");
    waitForReply(app, kShuttlePath);
    EXPECT_EQ(sentTo(app, kShuttlePath, 0), (std::map<std::string, std::string>{{"student_id", "50202"}}));
    app.advance(1000);
  }
}

// Coming back from roll call shows the states of the last load until " 查看".
TEST(StatusGrids, TheTeachersRollCallButtonsOpenTheMarkingOfTheirKind) {
  AppHarness app;
  auto grid = openGrid(app, apptest::teacherRecord(), "学生考勤");
  for (const auto& [button, kind, title] : {std::tuple{"入园点到", "1", "入园点到"}, std::tuple{"离园点到", "2", "离园点到"}}) {
    SCOPED_TRACE(button);
    app.server().reply(kCheckListPath, rowsReply(ownClass()));
    app.tap(button);
    app.settle();
    auto marking = topAs<PointViewController>(app);
    EXPECT_EQ(marking->type, kind);
    EXPECT_EQ(app.title(), title);
    // Each button sends one check-list request, so the count is 1 after the first button and 2
    // after the second.
    waitForReply(app, kCheckListPath, std::string(kind) == "1" ? 1 : 2);
    app.tapLeftBarItem();
    app.settle();
    EXPECT_EQ(app.topScreen(), grid);
  }
  // Coming back from marking does not reload the grid. There is still only the opening request,
  // and the tiles keep their first states.
  EXPECT_EQ(app.countOf(kStudentsPath), 1u);
  EXPECT_EQ(tiles(*grid->myCollectionV), (std::vector<std::string>{"黄俊熙 quan2", "吴可馨 quan1", "周子墨 hong"}));
}

}  // namespace
}  // namespace attendancetest
