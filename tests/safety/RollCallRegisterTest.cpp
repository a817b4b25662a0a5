// "老师点到": both pages of today at first, the state words, a confirmed or cancelled
// date, the director's class per page (picked for the confirmed day, whatever the
// wheel shows), a director without classes, and failures that keep the rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "AttendanceKit.h"
#include "controllers/TabBarController.h"
#include "safety/ParserTeaViewController.h"
#include "safety/TeaParserTableViewCell.h"
#include "safety/ThearcherToStudent.h"

namespace attendancetest {
namespace {

using apptest::AppHarness;
using platform::Json;
using platform::ScriptedReply;

// What a page's table shows: "name state" per row.
std::vector<std::string> page(RollCallRegister& screen, int index) {
  auto table = (index == RollCallRegister::kArrivalPage ? screen.lefttableView : screen.righttableView).lock();
  std::vector<std::string> out;
  const int count = screen.numberOfRowsInSection(*table, 0);
  for (int row = 0; row < count; ++row) {
    auto cell = std::dynamic_pointer_cast<TeaParserTableViewCell>(screen.cellForRow(*table, {0, row}));
    out.push_back(cell->name->text() + " " + cell->statusLabel->text());
  }
  return out;
}

// The two pages' queries go out together and their replies come in either order: waits
// until both pages show `rows` ("name state" each).
void waitForPages(AppHarness& app, RollCallRegister& screen, const std::vector<std::string>& rows) {
  ASSERT_TRUE(app.runUntil([&] { return page(screen, 0) == rows && page(screen, 1) == rows; }))
      << app.screenText();
  ASSERT_TRUE(app.runUntil([&] { return !app.hud(); }));
}

const std::vector<std::string> kOwnClassShown = {"黄俊熙 已到", "吴可馨 未到", "周子墨 未到"};

// Launches as `record`, opens "老师点到" from the Me tab and waits for both pages to show
// `shown`, the rows of `rows`.
std::shared_ptr<RollCallRegister> openRegister(AppHarness& app, const Json& record,
                                               const Json& classes = apptest::sampleClasses(),
                                               const Json& rows = ownClass(),
                                               const std::vector<std::string>& shown = kOwnClassShown) {
  launchAs(app, record, classes);
  app.server().reply(kCheckListPath, rowsReply(rows));
  app.tapTab("我的");
  app.selectRow("老师点到");
  app.settle();
  auto screen = topAs<RollCallRegister>(app);
  waitForPages(app, *screen, shown);
  return screen;
}

// The query of each page's request among `from` and the next one, by the page's kind.
std::map<std::string, std::map<std::string, std::string>> byKind(AppHarness& app, std::size_t from) {
  std::map<std::string, std::map<std::string, std::string>> out;
  for (std::size_t i = from; i < from + 2; ++i) {
    auto fields = sentTo(app, kCheckListPath, i);
    out[fields.at("action_type")] = fields;
  }
  return out;
}

std::vector<std::string> strips(RollCallRegister& screen) {
  std::vector<std::string> out;
  for (const auto& label : screen.labelTimeArray) out.push_back(label->text());
  return out;
}

// The `index`-th request's fields, without the page's kind.
std::map<std::string, std::string> asked(AppHarness& app, std::size_t index) { return sentTo(app, kCheckListPath, index); }

void chooseDate(AppHarness& app, const std::string& date, const char* button) {
  app.tapRightBarItem();
  ASSERT_TRUE(app.wheelRow());
  app.turnWheel(date);
  app.tap(button);
  app.settle();
}

TEST(RollCallRegister, TheTeacherSeesBothPagesOfTodayForTheOwnClass) {
  AppHarness app;
  const std::vector<std::string> shown = {"黄俊熙 已到", "吴可馨 未到", "周子墨 未到", "徐语晨 未到"};
  auto screen = openRegister(app, apptest::teacherRecord(), apptest::sampleClasses(),
                             students({{"1", "黄俊熙", "1"}, {"2", "吴可馨", "2"}, {"3", "周子墨", ""}, {"4", "徐语晨", "0"}}),
                             shown);
  EXPECT_TRUE(std::dynamic_pointer_cast<ThearcherToStudent>(screen));
  EXPECT_EQ(app.title(), "老师点到");
  EXPECT_TRUE(app.app().myTabar->tabBar()->isHidden());
  const std::string today = screen->timeView->timeStr();
  const std::string weekday = screen->timeView->timeView->weekStr.value_or("");
  EXPECT_EQ(today.size(), 10u);
  EXPECT_EQ(weekday.substr(0, 6), "星期");
  EXPECT_EQ(strips(*screen), (std::vector<std::string>{today + weekday, today + weekday}));
  const auto sent = byKind(app, 0);
  EXPECT_EQ(sent.at("1"), (std::map<std::string, std::string>{{"action_type", "1"}, {"check_date", today}, {"class_id", "302"}}));
  EXPECT_EQ(sent.at("2"), (std::map<std::string, std::string>{{"action_type", "2"}, {"check_date", today}, {"class_id", "302"}}));
}

TEST(RollCallRegister, AConfirmedDayReloadsBothPagesAndACancelChangesNothing) {
  AppHarness app;
  auto screen = openRegister(app, apptest::teacherRecord());
  const auto before = strips(*screen);
  chooseDate(app, "2027-01-06", "取消");
  EXPECT_FALSE(app.wheelRow());
  app.settle();
  EXPECT_EQ(app.countOf(kCheckListPath), 2u);
  EXPECT_EQ(strips(*screen), before);

  app.server().reply(kCheckListPath, rowsReply(students({{"9", "新同学", "1"}})));
  chooseDate(app, "2027-01-06", "确认");
  EXPECT_FALSE(app.wheelRow());
  EXPECT_EQ(strips(*screen), (std::vector<std::string>{"2027-01-06星期三", "2027-01-06星期三"}));
  waitForPages(app, *screen, {"新同学 已到"});
  const auto sent = byKind(app, 2);
  EXPECT_EQ(sent.at("1").at("check_date"), "2027-01-06");
  EXPECT_EQ(sent.at("2").at("check_date"), "2027-01-06");
}

// The failed page's reply comes first; the other page's success comes after it.
TEST(RollCallRegister, AFailedDayStillChangesTheStripsAndKeepsThePagesRows) {
  struct Case {
    const char* what;
    ScriptedReply reply;
  };
  const Case cases[] = {
      {"refused", ScriptedReply::json(apptest::failureReply("日期格式不正确"))},
      {"cut off", ScriptedReply::dropped()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AppHarness app;
    auto screen = openRegister(app, apptest::teacherRecord());
    app.server().replies(kCheckListPath,
                         {c.reply, rowsReply(students({{"9", "新同学", "1"}})).after(std::chrono::milliseconds(200))});
    chooseDate(app, "2027-01-06", "确认");
    EXPECT_EQ(strips(*screen), (std::vector<std::string>{"2027-01-06星期三", "2027-01-06星期三"}));
    ASSERT_TRUE(app.runUntil([&] { return page(*screen, 0) != kOwnClassShown || page(*screen, 1) != kOwnClassShown; }));
    const std::vector<std::vector<std::string>> pages = {page(*screen, 0), page(*screen, 1)};
    EXPECT_EQ(std::count(pages.begin(), pages.end(), kOwnClassShown), 1);
    EXPECT_EQ(std::count(pages.begin(), pages.end(), std::vector<std::string>{"新同学 已到"}), 1);
    app.advance(1000);
  }
}

// A pick after a wheel turned and cancelled asks for the day the strips show.
TEST(RollCallRegister, TheDirectorPicksAClassPerPageForTheConfirmedDay) {
  AppHarness app;
  auto screen = openRegister(app, apptest::directorRecord());
  auto director = std::dynamic_pointer_cast<ParserTeaViewController>(screen);
  ASSERT_TRUE(director);
  EXPECT_EQ(director->pushView->labelArray[0]->text(), "小一班");
  EXPECT_EQ(director->pushView1->labelArray[0]->text(), "小一班");
  EXPECT_EQ(asked(app, 0).at("class_id"), "301");
  EXPECT_EQ(asked(app, 1).at("class_id"), "301");

  app.server().reply(kCheckListPath, rowsReply(Json::array()));
  chooseDate(app, "2027-01-06", "确认");
  waitForPages(app, *screen, {});
  chooseDate(app, "2027-02-01", "取消");

  app.server().reply(kCheckListPath, rowsReply(students({{"50305", "高可欣", "1"}})));
  app.tap("离园点到");
  app.settle();
  app.tap("小一班");
  EXPECT_EQ(app.rows(), (std::vector<std::string>{"小一班", "中一班", "大一班"}));
  ASSERT_TRUE(director->pushView1->pop);
  EXPECT_EQ(director->pushView1->pop->contentView->frame(), (platform::Rect{0, 153, 375, 667.0 / 3}));
  app.selectRow("大一班");
  waitForReply(app, kCheckListPath, 5);
  EXPECT_EQ(asked(app, 4),
            (std::map<std::string, std::string>{{"action_type", "2"}, {"check_date", "2027-01-06"}, {"class_id", "303"}}));
  EXPECT_EQ(strips(*screen), (std::vector<std::string>{"2027-01-06星期三", "2027-01-06星期三"}));
  EXPECT_EQ(director->pushView1->labelArray[0]->text(), "大一班");
  EXPECT_EQ(director->pushView->labelArray[0]->text(), "小一班");
  EXPECT_EQ(page(*screen, 1), (std::vector<std::string>{"高可欣 已到"}));
  EXPECT_TRUE(page(*screen, 0).empty());

  // A confirmed day asks for each page's own class.
  app.server().reply(kCheckListPath, rowsReply(students({{"7", "新学期", "1"}})));
  chooseDate(app, "2027-01-07", "确认");
  waitForPages(app, *screen, {"新学期 已到"});
  const auto sent = byKind(app, 5);
  EXPECT_EQ(sent.at("1").at("class_id"), "301");
  EXPECT_EQ(sent.at("2").at("class_id"), "303");
  // The pages' slide and the bar's arrow move on the clock.
  app.advance(1000);
}

TEST(RollCallRegister, ADirectorWithoutClassesAsksWithoutAClassAndGetsAnEmptyList) {
  AppHarness app;
  auto screen = openRegister(app, apptest::directorRecord(), Json::array());
  auto director = std::dynamic_pointer_cast<ParserTeaViewController>(screen);
  ASSERT_TRUE(director);
  EXPECT_EQ(director->pushView->labelArray[0]->text(), "班级");
  EXPECT_EQ(director->pushView1->labelArray[0]->text(), "班级");
  EXPECT_EQ(asked(app, 0).count("class_id"), 0u);
  EXPECT_EQ(asked(app, 1).count("class_id"), 0u);
  app.tap("班级");
  EXPECT_TRUE(director->pushView->pop);
  EXPECT_TRUE(director->pushView->tableArray.empty());
  EXPECT_EQ(app.topScreen(), screen);
}

}  // namespace
}  // namespace attendancetest
