/*
 * Adds four signed-in endpoints on top of the attendance rules: a class's register for one day and
 * kind, a teacher's roll call, and a student's pick-up log and leave list. A roll call appends a
 * check record to the in-memory data.checks, and later register and log requests read it back
 * through isMarked and pickUpLog. Each handler takes the session's user from SampleState and
 * refuses with a message when the class, student, kind or date does not fit.
 */
#include <sstream>
#include <string>
#include <vector>

#include "Attendance.h"
#include "Endpoints.h"
#include "SchoolDays.h"
#include "StudentSearch.h"
#include "core/PercentEscape.h"

namespace sampleserver {
namespace {

using std::chrono::sys_days;

// The register of one class, day and kind, narrowed by name (escaped once more by the
// app): each student "1" when marked, else "0".
Reply dayRegister(const SampleData& data, const Json& user, const Query& query) {
  // Without class_id the user's own class is used; when that is empty the request is refused
  // before the ownership check.
  const bool named = query.count("class_id") != 0;
  const std::string classId = named ? parameter(query, "class_id") : textOf(user, "class_id");
  if (classId.empty()) return refusal("请选择班级");
  if (!isClassOf(data, user, classId)) return refusal("班级不存在");
  const std::string kind = parameter(query, "action_type");
  if (kind != "1" && kind != "2") return refusal("点到类型不正确");
  const sys_days today = localToday();
  sys_days day = today;
  // The day defaults to today; a date that is given must parse, or the request is refused.
  if (query.count("check_date") != 0) {
    auto asked = parseDay(parameter(query, "check_date"));
    if (!asked) return refusal("日期格式不正确");
    day = *asked;
  }
  // The name was escaped twice. Decoding the query undid the client's layer, and this undoes the
  // app's.
  const std::string typed = platform::percentDecode(parameter(query, "student_name"));
  Json rows = Json::array();
  for (const Json& student : data.students) {
    if (textOf(student, "class_id") != classId || !nameMatches(textOf(student, "student_name"), typed)) continue;
    // Each row's status answers only the asked kind: "1" when isMarked holds, else "0".
    rows.push_back({{"student_id", textOf(student, "student_id")},
                    {"student_name", textOf(student, "student_name")},
                    {"status", isMarked(data, student, kind, day, today) ? "1" : "0"},
                    {"gps_id", textOf(student, "gps_id")}});
  }
  return success(std::move(rows));
}

// A teacher's roll call of the own class for today: ids as sent, names escaped once
// more by the app. An empty roll call is taken too.
Reply addCheck(SampleData& data, const Json& user, const Query& query) {
  // Only a user whose roleType is "2" may send a roll call.
  if (textOf(user, "roleType") != "2") return refusal("只有老师可以点到");
  const std::string kind = parameter(query, "action_type");
  if (kind != "1" && kind != "2") return refusal("点到类型不正确");
  const std::string ids = parameter(query, "student_id");
  std::istringstream in(ids);
  // Every id must be a student that studentOf finds for this user, in the teacher's own class. One
  // bad id refuses the whole call and nothing is stored. An empty id list skips the loop, so the
  // record is stored with student_id "".
  for (std::string id; std::getline(in, id, ',');) {
    const Json* student = studentOf(data, user, id);
    if (!student || textOf(*student, "class_id") != textOf(user, "class_id")) return refusal("学生不存在");
  }
  Json check = Json::object();
  // The id comes from the record count plus one: with 3 records, the new one is "c4".
  check["check_id"] = "c" + std::to_string(data.checks.size() + 1);
  check["check_date"] = dateText(localToday());
  check["class_id"] = textOf(user, "class_id");
  check["action_type"] = kind;
  // Ids are kept as sent, comma-joined, which is the form the list lookup in Attendance.cpp
  // splits.
  check["student_id"] = ids;
  check["student_name"] = platform::percentDecode(parameter(query, "student_name"));
  check["teacher_id"] = textOf(user, "teacher_id");
  check["teacher_name"] = textOf(user, "teacher_name");
  // pickUpLog later shows this time's hh:mm in the student's log.
  check["submit_time"] = localNowText();
  data.checks.push_back(std::move(check));
  return success(Json::array(), "点到成功");
}

// The student's row as the pick-up log and the leave list send it, with `listKey`.
Json studentDay(const SampleData& data, const Json& user, const Json& student, const char* listKey, Json list) {
  const sys_days today = localToday();
  std::string className;
  for (const Json& row : data.classes) {
    // The last matching class wins; className stays "" when none matches.
    if (textOf(row, "class_id") == textOf(student, "class_id")) className = textOf(row, "class_name");
  }
  const std::string id = textOf(student, "student_id");
  Json row = {{"student_id", id},
              {"student_name", textOf(student, "student_name")},
              {"student_face", "upload/face/student-" + id + ".jpg"},
              {"class_id", textOf(student, "class_id")},
              {"class_name", className},
              {"kindergarten_id", textOf(user, "kindergarten_id")},
              {"kindergarten_name", textOf(user, "kindergarten_name")},
              {"gps_id", textOf(student, "gps_id")},
              {"current_date", dateText(today)},
              {"week", dayText(today).substr(11)},
              {"state", onLeave(data, id, today, today) ? "0" : "1"}};
  row[listKey] = std::move(list);
  // The list goes under the caller's key, and the one row is wrapped in an array.
  return Json::array({std::move(row)});
}

}  // namespace

// The handlers keep `state` by reference, so it must outlive the table.
void addAttendanceEndpoints(EndpointTable& table, SampleState& state) {
  table.addSignedIn("Class_getCheckStudentList.do", [&state](const Query& query, const Session& session) {
    return dayRegister(state.data, state.userOf(session), query);
  });
  table.addSignedIn("Class_addCheckRecord.do", [&state](const Query& query, const Session& session) {
    return addCheck(state.data, state.userOf(session), query);
  });
  table.addSignedIn("Shuttle_getShuttleList.do", [&state](const Query& query, const Session& session) {
    const Json& user = state.userOf(session);
    // The student_id must be a student that studentOf finds for this user; otherwise the request
    // is refused.
    const Json* student = studentOf(state.data, user, parameter(query, "student_id"));
    if (!student) return refusal("学生不存在");
    return success(studentDay(state.data, user, *student, "shuttleList", pickUpLog(state.data, *student, localToday())));
  });
  table.addSignedIn("Shuttle_getLeaveList.do", [&state](const Query& query, const Session& session) {
    const Json& user = state.userOf(session);
    const Json* student = studentOf(state.data, user, parameter(query, "student_id"));
    if (!student) return refusal("学生不存在");
    const std::string id = textOf(*student, "student_id");
    return success(studentDay(state.data, user, *student, "leaveList", leavesOf(state.data, id, localToday())));
  });
}

}  // namespace sampleserver
