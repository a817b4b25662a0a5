// The sample server's attendance: which students a day's register holds, how a sent
// roll call changes the register, the grids' states and the pick-up log, the leave
// list, and the refusals.

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "Attendance.h"
#include "RunningSampleServer.h"
#include "SchoolDays.h"

namespace sampleserver {
namespace {

using std::chrono::days;
using std::chrono::sys_days;

// A Wednesday.
const sys_days kToday = sys_days(std::chrono::year(2026) / 12 / 16);

// Searches the students in order by student_id. An id missing from the data throws, so a mistyped
// id in a case fails the test instead of being compared against an empty record.
const Json& studentById(const SampleData& data, const std::string& id) {
  for (const Json& student : data.students) {
    if (textOf(student, "student_id") == id) return student;
  }
  throw std::logic_error("no student " + id);
}

// id -> status of a register or grid reply.
std::map<std::string, std::string> statuses(const Json& reply) {
  // Collects the status of each row of reply's root, keyed by student_id. A repeated id keeps the
  // later row's status, and .at throws if root is absent.
  std::map<std::string, std::string> out;
  for (const Json& row : reply.at("root")) out[textOf(row, "student_id")] = textOf(row, "status");
  return out;
}

// Works on the loaded data directly, with no server and the fixed kToday, so the results do not
// depend on the clock.
TEST(AttendanceRules, ADaysRegisterComesFromTodaysStatesMadeUpPastDaysAndSentRollCalls) {
  SampleData data = SampleData::load(POND_SAMPLE_DATA_DIR);
  struct Case {
    const char* what;
    const char* student;
    const char* kind;
    sys_days day;
    bool marked;
  };
  // Kind "1" is arrivals and "2" departures. Today, status 1 marks only arrivals, status 2 marks
  // departures, and status 0 marks neither. With kToday Wednesday the 16th, kToday - 4 is Saturday
  // the 12th and kToday - 15 is the 1st, when a leave starts. kToday - 30 falls before the four
  // weeks, and tomorrow is never marked.
  const Case cases[] = {
      {"today, status 1, arrivals", "50201", "1", kToday, true},
      {"today, status 1, departures", "50201", "2", kToday, false},
      {"today, status 2, departures", "50203", "2", kToday, true},
      {"today, status 0", "50204", "1", kToday, false},
      {"a past school day", "50201", "1", kToday - days(1), true},
      {"a past school day's one who stayed away", "50201", "2", kToday - days(2), false},
      {"a past day on leave", "50204", "1", kToday - days(15), false},
      {"a Saturday", "50201", "1", kToday - days(4), false},
      {"before the four weeks", "50201", "1", kToday - days(7 * 4 + 2), false},
      {"tomorrow", "50201", "1", kToday + days(1), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(isMarked(data, studentById(data, c.student), c.kind, c.day, kToday), c.marked);
  }

  // A roll call sent today adds its students; the grid's state follows.
  EXPECT_EQ(statusToday(data, studentById(data, "50204"), kToday), "0");
  // Appends the record straight to data.checks. It is dated kToday, has action_type "1", and lists
  // 50201 and 50204 comma-separated, with their names in the same order.
  data.checks.push_back({{"check_id", "c1"}, {"check_date", "2026-12-16"}, {"class_id", "302"},
                         {"action_type", "1"}, {"student_id", "50201,50204"}, {"student_name", "黄俊熙,徐语晨"},
                         {"teacher_id", "201"}, {"teacher_name", "林晓雯"}, {"submit_time", "2026-12-16 08:30:00"}});
  // The record marks 50204 for arrivals only, matching its action_type, and lifts its state from
  // "0" to "1". 50203 is not in the record and keeps "2".
  EXPECT_TRUE(isMarked(data, studentById(data, "50204"), "1", kToday, kToday));
  EXPECT_FALSE(isMarked(data, studentById(data, "50204"), "2", kToday, kToday));
  EXPECT_EQ(statusToday(data, studentById(data, "50204"), kToday), "1");
  EXPECT_EQ(statusToday(data, studentById(data, "50203"), kToday), "2");
  // The roll call is the last pick-up log entry. Its text starts with the submit time's hours and
  // minutes (08:30), followed by the teacher's name.
  const Json log = pickUpLog(data, studentById(data, "50204"), kToday);
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(textOf(log.back(), "action_desc"), "08:30 林晓雯老师点到:已入园");
}

TEST(AttendanceRules, LeavesCountTheirDaysFromToday) {
  const SampleData data = SampleData::load(POND_SAMPLE_DATA_DIR);
  // 50204's leave runs from 2026-12-16 to 2026-12-18. It covers kToday but not kToday + 3, the
  // 19th, one day past its end.
  EXPECT_TRUE(onLeave(data, "50204", kToday, kToday));
  EXPECT_FALSE(onLeave(data, "50204", kToday + days(3), kToday));
  // Both of 50204's leaves are listed, the one with the later start first.
  const Json leaves = leavesOf(data, "50204", kToday);
  ASSERT_EQ(leaves.size(), 2u);
  EXPECT_EQ(textOf(leaves[0], "start_date"), "2026-12-16");
  EXPECT_EQ(textOf(leaves[0], "end_date"), "2026-12-18");
  EXPECT_EQ(textOf(leaves[0], "leave_desc"), "随父母回老家参加婚礼");
  EXPECT_EQ(textOf(leaves[1], "start_date"), "2026-12-01");
}

// Unlike the rules above, the server here runs on the real clock, so the tests take the date from
// localToday().
class AttendanceEndpointsTest : public RunningSampleServer {};

TEST_F(AttendanceEndpointsTest, ASentRollCallShowsInTheRegisterTheGridAndThePickUpLog) {
  const std::string teacher = sessionOf(kTeacherPhone, "2");
  // Today's local date in the server's date format, used both as check_date and to compare the
  // log's current_date.
  const std::string today = dateText(localToday());
  // Without check_date, the arrivals register of class 302 shows 50204 at "0".
  const Json before = get("Class_getCheckStudentList.do", {{"class_id", "302"}, {"action_type", "1"}}, teacher);
  ASSERT_EQ(before.at("resultCode"), 1);
  EXPECT_EQ(statuses(before).at("50204"), "0");

  // Names come escaped once more by the app.
  const Json sent = get("Class_addCheckRecord.do",
                        {{"student_id", "50201,50204"}, {"student_name", "%E9%BB%84%E4%BF%8A%E7%86%99,%E5%BE%90%E8%AF%AD%E6%99%A8"},
                         {"action_type", "1"}},
                        teacher);
  EXPECT_EQ(sent.at("resultCode"), 1);
  EXPECT_EQ(sent.at("message"), "点到成功");

  // Passing today's date explicitly gives the register after the roll call, with 50204 now at "1".
  const Json after = get("Class_getCheckStudentList.do",
                         {{"class_id", "302"}, {"action_type", "1"}, {"check_date", today}}, teacher);
  EXPECT_EQ(statuses(after).at("50204"), "1");
  // An escaped name fragment narrows the register to the one matching student, whose status still
  // reflects the roll call.
  const Json named = get("Class_getCheckStudentList.do",
                         {{"class_id", "302"}, {"action_type", "1"}, {"student_name", "%E5%BE%90"}}, teacher);
  EXPECT_EQ(statuses(named), (std::map<std::string, std::string>{{"50204", "1"}}));
  // The class's status grid shows the same state the register does.
  const Json grid = get("Shuttle_getStudentStaus.do", {{"class_id", "302"}}, teacher);
  EXPECT_EQ(statuses(grid).at("50204"), "1");

  // Each action_desc starts with "HH:MM " (six characters), which substr(6) drops. What is left is
  // the parent's drop-off and then the teacher's roll call, in that order.
  const Json log = get("Shuttle_getShuttleList.do", {{"student_id", "50201"}}, teacher);
  ASSERT_EQ(log.at("root").size(), 1u);
  const Json& day = log.at("root")[0];
  EXPECT_EQ(textOf(day, "student_name"), "黄俊熙");
  EXPECT_EQ(textOf(day, "current_date"), today);
  EXPECT_EQ(textOf(day, "state"), "1");
  std::vector<std::string> entries;
  for (const Json& entry : day.at("shuttleList")) entries.push_back(textOf(entry, "action_desc").substr(6));
  EXPECT_EQ(entries, (std::vector<std::string>{"妈妈赵丽送宝贝入园", "林晓雯老师点到:已入园"}));

  // An empty roll call is taken too.
  EXPECT_EQ(get("Class_addCheckRecord.do", {{"student_id", ""}, {"student_name", ""}, {"action_type", "2"}}, teacher)
                .at("resultCode"),
            1);
}

TEST_F(AttendanceEndpointsTest, AChildOnLeaveHasTheLeaveStateAndItsLeaves) {
  const std::string director = sessionOf(kDirectorPhone, "3");
  // The log for 50204 holds one day with state "0" and no entries.
  const Json log = get("Shuttle_getShuttleList.do", {{"student_id", "50204"}}, director);
  ASSERT_EQ(log.at("root").size(), 1u);
  EXPECT_EQ(textOf(log.at("root")[0], "state"), "0");
  EXPECT_TRUE(log.at("root")[0].at("shuttleList").empty());
  // The leaves come wrapped in one root row whose leaveList holds both of 50204's leaves.
  const Json leaves = get("Shuttle_getLeaveList.do", {{"student_id", "50204"}}, director);
  ASSERT_EQ(leaves.at("root").size(), 1u);
  EXPECT_EQ(leaves.at("root")[0].at("leaveList").size(), 2u);
}

TEST_F(AttendanceEndpointsTest, RefusesWhatNoRegisterOrRollCallCanBe) {
  const std::string teacher = sessionOf(kTeacherPhone, "2");
  const std::string director = sessionOf(kDirectorPhone, "3");
  struct Case {
    const char* endpoint;
    httplib::Params params;
    std::string session;
    const char* message;
  };
  // Each case breaks one rule: class 999 does not exist, or the director omits class_id, or
  // action_type 3 is neither 1 nor 2. Others use a check_date of "12/16" not in the expected
  // format, or have a director send a roll call. The rest give a list holding 50301 or an unknown
  // or missing student_id.
  const Case cases[] = {
      {"Class_getCheckStudentList.do", {{"class_id", "999"}, {"action_type", "1"}}, teacher, "班级不存在"},
      {"Class_getCheckStudentList.do", {{"action_type", "1"}}, director, "请选择班级"},
      {"Class_getCheckStudentList.do", {{"class_id", "302"}, {"action_type", "3"}}, teacher, "点到类型不正确"},
      {"Class_getCheckStudentList.do", {{"class_id", "302"}, {"action_type", "1"}, {"check_date", "12/16"}}, teacher,
       "日期格式不正确"},
      {"Class_addCheckRecord.do", {{"student_id", "50201"}, {"action_type", "1"}}, director, "只有老师可以点到"},
      {"Class_addCheckRecord.do", {{"student_id", "50201,50301"}, {"action_type", "1"}}, teacher, "学生不存在"},
      {"Shuttle_getShuttleList.do", {{"student_id", "99999"}}, teacher, "学生不存在"},
      {"Shuttle_getLeaveList.do", {}, teacher, "学生不存在"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.endpoint) + " " + c.message);
    const Json reply = get(c.endpoint, c.params, c.session);
    // Every refusal has resultCode 0; only the message tells them apart.
    EXPECT_EQ(reply.at("resultCode"), 0);
    EXPECT_EQ(reply.at("message"), c.message);
  }
}

}  // namespace
}  // namespace sampleserver
