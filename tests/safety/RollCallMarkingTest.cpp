// "入园点到" and "离园点到": the whole class included at first, taps that leave students
// out, searches whose rows take the kept marks, the check record (each student once,
// names escaped twice, sent once while on its way), and what a refusal or a lost
// connection leaves.
#include <gtest/gtest.h>

#include <chrono>

#include "AttendanceKit.h"
#include "ToastCases.h"
#include "safety/PointViewController.h"
#include "safety/SafeTransferViewController.h"
#include "ui/StudentSearchRow.h"

namespace attendancetest {
namespace {

using apptest::AppHarness;
using platform::Json;
using platform::ScriptedReply;
using platform::reader::Locator;
using std::chrono::milliseconds;

const Locator kSearch = Locator::withTestId(StudentSearchRow::kButtonTestId);

// Launches as a teacher, opens "学生考勤" and its `button`, and waits for the class.
std::shared_ptr<PointViewController> openMarking(AppHarness& app, const char* button = "入园点到",
                                                 const Json& rows = ownClass()) {
  launchAs(app, apptest::teacherRecord());
  app.server().reply(kStudentsPath, rowsReply(ownClass()));
  app.tap("学生考勤");
  waitForReply(app, kStudentsPath);
  app.server().reply(kCheckListPath, rowsReply(rows));
  app.tap(button);
  app.settle();
  auto marking = topAs<PointViewController>(app);
  waitForReply(app, kCheckListPath);
  return marking;
}

void search(AppHarness& app, const std::string& typed, const Json& rows) {
  app.server().reply(kCheckListPath, rowsReply(rows));
  app.type("请输入姓名", typed);
  const std::size_t sent = app.countOf(kCheckListPath);
  app.tap(kSearch);
  waitForReply(app, kCheckListPath, sent + 1);
}

// Confirms and waits for the answer's toast.
void confirm(AppHarness& app, std::size_t count = 1) {
  app.tap("确定");
  waitForReply(app, kCheckRecordPath, count);
}

TEST(RollCallMarking, TheWholeClassIsIncludedAndAConfirmWithoutTapsSendsIt) {
  struct Case {
    const char* button;
    const char* kind;
  };
  for (const auto& c : {Case{"入园点到", "1"}, Case{"离园点到", "2"}}) {
    SCOPED_TRACE(c.button);
    AppHarness app;
    auto marking = openMarking(app, c.button);
    EXPECT_EQ(app.title(), c.button);
    EXPECT_EQ(sentTo(app, kCheckListPath, 0),
              (std::map<std::string, std::string>{{"class_id", "302"}, {"action_type", c.kind}, {"student_name", ""}}));
    EXPECT_EQ(tiles(*marking->myCollectionV), (std::vector<std::string>{"黄俊熙 dui", "吴可馨 dui", "周子墨 dui"}));

    app.server().reply(kCheckRecordPath,
                       ScriptedReply::json(apptest::successReply(Json::array(), "点到成功")).after(milliseconds(100)));
    app.tap("确定");
    ASSERT_TRUE(app.hud());
    EXPECT_EQ(app.hud()->text, "正在提交...");
    waitForReply(app, kCheckRecordPath);
    // The names are escaped by the screen and again by the client.
    EXPECT_EQ(app.server().requestsTo(kCheckRecordPath)[0].rawQuery,
              std::string("action_type=") + c.kind +
                  "&student_id=50201%2C50202%2C50203&student_name=%25E9%25BB%2584%25E4%25BF%258A%25E7%2586%2599%2C"
                  "%25E5%2590%25B4%25E5%258F%25AF%25E9%25A6%25A8%2C%25E5%2591%25A8%25E5%25AD%2590%25E5%25A2%25A8");
    // The answer closes the screen; its message shows over the window.
    ASSERT_TRUE(app.hud());
    EXPECT_EQ(app.hud()->text, "点到成功");
    EXPECT_EQ(app.app().hud->superview(), app.app().window);
    EXPECT_TRUE(std::dynamic_pointer_cast<SafeTransferViewController>(app.topScreen()));
    app.advance(1000);
  }
}

TEST(RollCallMarking, ALeftOutStudentStaysOutThroughSearchesAndShowsItsMarkWhenShownAgain) {
  AppHarness app;
  auto marking = openMarking(app);
  app.tap("吴可馨");
  EXPECT_EQ(tiles(*marking->myCollectionV), (std::vector<std::string>{"黄俊熙 dui", "吴可馨 dui2", "周子墨 dui"}));

  search(app, "周", students({{"50203", "周子墨"}}));
  EXPECT_EQ(sentTo(app, kCheckListPath, 1).at("student_name"), "%E5%91%A8");
  EXPECT_EQ(tiles(*marking->myCollectionV), (std::vector<std::string>{"周子墨 dui"}));

  // Shown again, 吴可馨 comes from the reply unmarked and takes the kept mark.
  search(app, "", ownClass());
  EXPECT_EQ(tiles(*marking->myCollectionV), (std::vector<std::string>{"黄俊熙 dui", "吴可馨 dui2", "周子墨 dui"}));

  // A student only an earlier search showed is sent too.
  search(app, "k", students({{"50202", "吴可馨"}, {"50301", "郭可心"}}));
  EXPECT_EQ(tiles(*marking->myCollectionV), (std::vector<std::string>{"吴可馨 dui2", "郭可心 dui"}));
  app.server().reply(kCheckRecordPath, ScriptedReply::json(apptest::successReply(Json::array(), "点到成功")));
  confirm(app);
  EXPECT_EQ(sentTo(app, kCheckRecordPath, 0).at("student_id"), "50201,50203,50301");
  app.advance(1000);
}

TEST(RollCallMarking, EachStudentIsSentOnceAndEveryStudentLeftOutSendsEmptyLists) {
  struct Case {
    const char* what;
    Json rows;
    std::vector<const char*> taps;
    const char* ids;
    const char* names;  // as decoded once
  };
  const Case cases[] = {
      {"a reply listing a student twice",
       students({{"50201", "黄俊熙"}, {"50202", "吴可馨"}, {"50201", "黄俊熙"}}),
       {},
       "50201,50202",
       "%E9%BB%84%E4%BF%8A%E7%86%99,%E5%90%B4%E5%8F%AF%E9%A6%A8"},
      {"every student left out", ownClass(), {"黄俊熙", "吴可馨", "周子墨"}, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AppHarness app;
    openMarking(app, "入园点到", c.rows);
    for (const char* name : c.taps) app.tap(name);
    app.server().reply(kCheckRecordPath, ScriptedReply::json(apptest::successReply(Json::array(), "点到成功")));
    confirm(app);
    EXPECT_EQ(sentTo(app, kCheckRecordPath, 0),
              (std::map<std::string, std::string>{{"student_id", c.ids}, {"student_name", c.names}, {"action_type", "1"}}));
    app.advance(1000);
  }
}

// The loading look holds off taps; "确定" also holds off its own action (a second
// press through any other road) while the record is on its way.
TEST(RollCallMarking, AConfirmIsSentOnceWhileOnItsWayAndAgainAfterARefusal) {
  struct Case {
    const char* what;
    ScriptedReply reply;
    const char* toast;
  };
  const Case cases[] = {
      {"refused", ScriptedReply::json(apptest::failureReply("今天已点到")).after(milliseconds(200)), "今天已点到"},
      {"refused without a message", ScriptedReply::json(apptest::failureReply("")).after(milliseconds(200)),
       "服务器异常"},
      {"cut off", ScriptedReply::dropped().after(milliseconds(200)), "连接超时,请稍后再试"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AppHarness app;
    auto marking = openMarking(app);
    app.tap("周子墨");
    app.server().reply(kCheckRecordPath, c.reply);
    marking->cilck1();
    marking->cilck1();
    marking->cilck1();
    waitForReply(app, kCheckRecordPath);
    EXPECT_EQ(app.countOf(kCheckRecordPath), 1u);
    ASSERT_TRUE(app.hud());
    EXPECT_EQ(app.hud()->text, c.toast);
    EXPECT_EQ(app.app().hud->superview(), app.app().window);
    EXPECT_EQ(app.topScreen(), marking);
    app.advance(1000);

    // The marks stay: a second confirm sends the same lists.
    app.server().reply(kCheckRecordPath, ScriptedReply::json(apptest::successReply(Json::array(), "点到成功")));
    confirm(app, 2);
    EXPECT_EQ(sentTo(app, kCheckRecordPath, 1), sentTo(app, kCheckRecordPath, 0));
    EXPECT_EQ(sentTo(app, kCheckRecordPath, 1).at("student_id"), "50201,50202");
    app.advance(1000);
  }
}

TEST(RollCallMarking, AFailedSearchKeepsTheGridAndTheMarks) {
  const auto cases = apptest::refusedOrCutOff("班级不存在");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AppHarness app;
    auto marking = openMarking(app);
    app.tap("黄俊熙");
    app.server().reply(kCheckListPath, c.reply);
    app.tap(kSearch);
    waitForReply(app, kCheckListPath, 2);
    ASSERT_TRUE(app.hud());
    EXPECT_EQ(app.hud()->text, c.toast);
    EXPECT_EQ(app.app().hud->superview(), marking->view());
    EXPECT_EQ(tiles(*marking->myCollectionV), (std::vector<std::string>{"黄俊熙 dui2", "吴可馨 dui", "周子墨 dui"}));
    app.advance(1000);
  }
}

// The older search's reply comes last: its rows are neither shown nor kept.
TEST(RollCallMarking, AnOvertakenSearchIsDropped) {
  AppHarness app;
  auto marking = openMarking(app);
  app.server().replies(kCheckListPath, {rowsReply(students({{"1", "旧名单"}})).after(milliseconds(300)),
                                        rowsReply(students({{"2", "新名单"}}))});
  app.tap(kSearch);
  waitUntilReceived(app, kCheckListPath, 2);
  marking->cilck();
  ASSERT_TRUE(app.runUntil([&] { return tiles(*marking->myCollectionV) == std::vector<std::string>{"新名单 dui"}; }));
  EXPECT_FALSE(app.runUntil(
      [&] { return tiles(*marking->myCollectionV) != std::vector<std::string>{"新名单 dui"}; }, 700));
  EXPECT_FALSE(app.hud());
  EXPECT_EQ(marking->marks.record().ids, "50201,50202,50203,2");
}

}  // namespace
}  // namespace attendancetest
