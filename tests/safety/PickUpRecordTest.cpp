// "安全接送": the header from the last row of the pick-up reply, the state words, the
// leave list asked for a student on leave (an empty reply included), the log or the
// leaves in their table, and what a refusal or a lost connection leaves on screen.
#include <gtest/gtest.h>

#include <optional>

#include "AttendanceKit.h"
#include "ToastCases.h"
#include "safety/SaveViewController.h"
#include "views/ImageView.h"

namespace attendancetest {
namespace {

using apptest::AppHarness;
using platform::Json;
using platform::ScriptedReply;

// Builds one row of the pick-up reply for student 50201. The "state" key is left out when `state`
// is nullopt, so a missing state can be tested.
Json day(const std::string& name, std::optional<std::string> state, const Json& log = Json::array()) {
  Json row = {{"student_id", "50201"}, {"student_name", name},          {"student_face", "upload/face/s.jpg"},
              {"current_date", "2026-12-16"}, {"week", "星期三"}, {"shuttleList", log}};
  if (state) row["state"] = *state;
  return row;
}

Json entry(const std::string& text) { return {{"record_id", "r"}, {"action_type", "1"}, {"action_desc", text}}; }

Json leave(const std::string& from, const std::string& to, const std::string& why) {
  return {{"record_id", "l"}, {"start_date", from}, {"end_date", to}, {"leave_desc", why}};
}

// Launches as a teacher, scripts the pick-up reply and pushes the record of 黄俊熙.
std::shared_ptr<SaveViewController> openRecord(AppHarness& app, ScriptedReply shuttle) {
  launchAs(app, apptest::teacherRecord());
  // The class list is scripted before "学生考勤" is tapped, so the grid holds 黄俊熙 to tap. The pick-up
  // reply is scripted just before that tap.
  app.server().reply(kStudentsPath, rowsReply(ownClass()));
  app.tap("学生考勤");
  waitForReply(app, kStudentsPath);
  app.server().reply(kShuttlePath, std::move(shuttle));
  app.tap("黄俊熙");
  app.settle();
  return topAs<SaveViewController>(app);
}

// The header is read in this order: name, date, week, state words.
std::vector<std::string> header(SaveViewController& screen) {
  return {screen.babyName.lock()->text(), screen.dataLabel.lock()->text(), screen.weekLabel.lock()->text(),
          screen.stateLabel.lock()->text()};
}

// The leaves are on show when the log table is hidden and the leave table is visible.
bool showsLeaves(SaveViewController& screen) {
  return screen.tableView.lock()->isHidden() && !screen.tableView1.lock()->isHidden();
}

// States "1" and "2" show their own words and the log. "0", an empty state and a missing state all
// read as on leave: they ask for the leave list once and show its table.
TEST(PickUpRecord, TheStateDecidesBetweenTheLogAndTheLeaves) {
  struct Case {
    const char* what;
    std::optional<std::string> state;
    const char* words;
    bool leaves;
  };
  const Case cases[] = {
      {"at school", "1", "状态:正常上课", false}, {"a holiday", "2", "状态:放假", false},
      {"on leave", "0", "状态:请假", true},       {"empty", "", "状态:请假", true},
      {"missing", std::nullopt, "状态:请假", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AppHarness app;
    Json leaveDay = day("黄俊熙", "0");
    // The leave list's reply carries its entries under "leaveList" inside the day row. The one
    // entry shows as "请假时间 start 至 end | reason".
    leaveDay["leaveList"] = Json::array({leave("2026-12-16", "2026-12-18", "随父母回老家")});
    app.server().reply(kLeavePath, rowsReply(Json::array({leaveDay})));
    auto screen = openRecord(app, rowsReply(Json::array({day("黄俊熙", c.state, Json::array({entry("07:52 妈妈送入园")}))})));
    EXPECT_EQ(app.title(), "安全接送");
    waitForReply(app, kShuttlePath);
    if (c.leaves) waitForReply(app, kLeavePath);
    EXPECT_EQ(header(*screen), (std::vector<std::string>{"黄俊熙", "2026-12-16", "星期三", c.words}));
    EXPECT_EQ(app.countOf(kLeavePath), c.leaves ? 1u : 0u);
    EXPECT_EQ(showsLeaves(*screen), c.leaves);
    // The pick-up request carries only the student id.
    EXPECT_EQ(sentTo(app, kShuttlePath, 0), (std::map<std::string, std::string>{{"student_id", "50201"}}));
    EXPECT_EQ(app.rows(), c.leaves ? std::vector<std::string>{"请假时间 2026-12-16 至 2026-12-18 | 随父母回老家"}
                                   : std::vector<std::string>{"07:52 妈妈送入园"});
    auto face = screen->headImage.lock();
    // The face URL is the client's base URL followed by the reply's relative path, with
    // "touxiang2" as the placeholder.
    EXPECT_EQ(face->imageURL(), TRWeb::share().baseURL() + "upload/face/s.jpg");
    EXPECT_EQ(face->placeholderImage()->name, "touxiang2");
  }
}

TEST(PickUpRecord, SeveralRowsShowTheLastRowsHeaderAndTheEntriesOfAll) {
  AppHarness app;
  // The header comes from the last row, whose name is "黄俊熙(二)" and whose state "2" reads as a
  // holiday. The log joins the entries of every row, and with that state no leave list is asked
  // for.
  auto screen = openRecord(app, rowsReply(Json::array({day("黄俊熙", "1", Json::array({entry("07:52 妈妈送入园")})),
                                                      day("黄俊熙(二)", "2", Json::array({entry("16:40 爸爸接走"),
                                                                                            entry("16:41 出校门")}))})));
  waitForReply(app, kShuttlePath);
  EXPECT_EQ(header(*screen), (std::vector<std::string>{"黄俊熙(二)", "2026-12-16", "星期三", "状态:放假"}));
  EXPECT_EQ(app.rows(), (std::vector<std::string>{"07:52 妈妈送入园", "16:40 爸爸接走", "16:41 出校门"}));
  EXPECT_EQ(app.countOf(kLeavePath), 0u);
}

// A reply without rows names nobody: nothing of it is read, and the student counts as
// on leave.
TEST(PickUpRecord, AReplyWithoutRowsEmptiesTheHeaderAndAsksForTheLeaves) {
  struct Case {
    const char* what;
    std::string reply;
  };
  // The three shapes are an empty array, a root that is text, and no "root" key at all.
  const Case cases[] = {
      {"no rows", apptest::successReply(Json::array())},
      {"root of text", apptest::successReply("")},
      {"no root", R"({"resultCode":1,"message":"成功"})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AppHarness app;
    app.server().reply(kLeavePath, rowsReply(Json::array()));
    auto screen = openRecord(app, ScriptedReply::json(c.reply));
    waitForReply(app, kShuttlePath);
    waitForReply(app, kLeavePath);
    EXPECT_EQ(header(*screen), (std::vector<std::string>{"", "", "", "状态:请假"}));
    auto face = screen->headImage.lock();
    // No URL is set, and the placeholder itself is the image.
    EXPECT_FALSE(face->imageURL());
    EXPECT_EQ(face->image()->name, "touxiang2");
    EXPECT_TRUE(showsLeaves(*screen));
    EXPECT_TRUE(app.rows().empty());
  }
}

TEST(PickUpRecord, AFailedLeaveListKeepsTheLogAndAFailedLogKeepsThePlaceholders) {
  const auto cases = apptest::refusedOrCutOff("学生不存在");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    {
      AppHarness app;
      // First block: the pick-up reply succeeds with state "0" but the leave list fails. The toast
      // shows, the log table stays, and its one entry remains.
      app.server().reply(kLeavePath, c.reply);
      auto screen =
          openRecord(app, rowsReply(Json::array({day("黄俊熙", "0", Json::array({entry("07:52 妈妈送入园")}))})));
      waitForReply(app, kShuttlePath);
      waitForReply(app, kLeavePath);
      ASSERT_TRUE(app.hud());
      EXPECT_EQ(app.hud()->text, c.toast);
      EXPECT_FALSE(showsLeaves(*screen));
      EXPECT_EQ(app.rows(), (std::vector<std::string>{"07:52 妈妈送入园"}));
      app.advance(1000);
    }
    {
      AppHarness app;
      // Second block: the pick-up request itself fails. The labels keep the texts they had before
      // any reply, and no leave list is asked for.
      auto screen = openRecord(app, c.reply);
      waitForReply(app, kShuttlePath);
      ASSERT_TRUE(app.hud());
      EXPECT_EQ(app.hud()->text, c.toast);
      EXPECT_EQ(header(*screen), (std::vector<std::string>{"宝贝", "2015-10-21", "星期二", "状态:正常上课"}));
      EXPECT_EQ(app.countOf(kLeavePath), 0u);
      app.advance(1000);
    }
  }
}
}  // namespace
}  // namespace attendancetest
