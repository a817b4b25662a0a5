/*
 * Works out each student's attendance from three sources: check records the teachers sent, the
 * students' stored states for today, and a register made up for past weekdays. isMarked tries them
 * in that order, and statusToday asks it about going home before arriving. pickUpLog turns today's
 * state into drop-off and pick-up entries with spread-out times, then appends every check record
 * of today that names the student. Leaves are stored as day offsets from today, so onLeave and
 * leavesOf rebuild their dates from the `today` they are handed. Nothing here writes to
 * SampleData.
 */
#include "Attendance.h"

#include <cstdio>
#include <sstream>

#include "SchoolDays.h"

namespace sampleserver {
namespace {

using std::chrono::days;
using std::chrono::sys_days;

// std::stoi throws when the offset text does not start with a number, and that exception reaches
// whoever asked.
int offsetOf(const Json& leave, const char* key) { return std::stoi(textOf(leave, key)); }

// A check record keeps its students as one comma-separated id list; the id must equal a whole
// item, so "12" is not found in "112,3", and an empty list finds nothing.
bool lists(const std::string& joined, const std::string& id) {
  std::istringstream in(joined);
  std::string item;
  while (std::getline(in, item, ',')) {
    if (item == id) return true;
  }
  return false;
}

// The class must match as well as the id, so a record from another class that lists the same id
// does not count.
bool sentFor(const SampleData& data, const Json& student, const std::string& kind, sys_days day) {
  const std::string date = dateText(day);
  for (const Json& check : data.checks) {
    if (textOf(check, "check_date") == date && textOf(check, "action_type") == kind &&
        textOf(check, "class_id") == textOf(student, "class_id") &&
        lists(textOf(check, "student_id"), textOf(student, "student_id"))) {
      return true;
    }
  }
  return false;
}

// The student's place in its class, which spreads the made-up absences.
long placeInClass(const SampleData& data, const Json& student) {
  // Counts the students of the same class that come before this one in data.students; a student
  // not in the list gets the class size.
  long place = 0;
  for (const Json& other : data.students) {
    if (textOf(other, "class_id") != textOf(student, "class_id")) continue;
    if (textOf(other, "student_id") == textOf(student, "student_id")) return place;
    ++place;
  }
  return place;
}

// The answer does not depend on the kind, so a made-up day shows the student both arrived and gone
// home.
bool madeUpPresence(const SampleData& data, const Json& student, sys_days day, sys_days today) {
  // ISO weekdays run from Monday as 1 to Sunday as 7, so anything above 5 is a weekend.
  const unsigned weekday = std::chrono::weekday(day).iso_encoding();
  // Only past days within kPlannedWeeks weeks are made up; today, later days and older days start
  // empty.
  if (day >= today || day < today - days(7 * kPlannedWeeks) || weekday > 5) return false;
  if (onLeave(data, textOf(student, "student_id"), day, today)) return false;
  // A student stays away when (days since epoch + 3 × place) is a multiple of 11. For day 19030,
  // place 10 gives 19060, remainder 8, so present; place 0 gives 19030 = 11 × 1730, so absent. The
  // factor 3 moves each classmate's absences to other days.
  return (day.time_since_epoch().count() + placeInClass(data, student) * 3) % 11 != 0;
}

std::string clock(int minutesAfterMidnight) {
  char text[24];
  // Minutes after midnight as hh:mm, for example 465 gives "07:45".
  std::snprintf(text, sizeof text, "%02d:%02d", minutesAfterMidnight / 60, minutesAfterMidnight % 60);
  return text;
}

// "妈妈赵丽" for the parent of that role, "家长" when the student has none.
std::string parentCalled(const SampleData& data, const std::string& studentId, const char* role) {
  // The first parent of that student and role wins; role "1" gets the prefix 爸爸 and any other role
  // 妈妈.
  for (const Json& parent : data.parents) {
    if (textOf(parent, "student_id") != studentId || textOf(parent, "parent_role") != role) continue;
    return std::string(std::string(role) == "1" ? "爸爸" : "妈妈") + textOf(parent, "parent_name");
  }
  return "家长";
}

Json logEntry(const std::string& id, const std::string& kind, const std::string& when, const std::string& text,
              sys_days today) {
  // The description starts with the time, and submit_time is today's date plus that time with
  // ":00" seconds, for example "07:45:00".
  return {{"record_id", id},           {"action_type", kind},
          {"action_desc", when + " " + text}, {"submit_time", dateText(today) + " " + when + ":00"}};
}

}  // namespace

// Keeps the first ten characters of dayText.
std::string dateText(sys_days day) { return dayText(day).substr(0, 10); }

bool onLeave(const SampleData& data, const std::string& studentId, sys_days day, sys_days today) {
  for (const Json& leave : data.leaves) {
    if (textOf(leave, "student_id") != studentId) continue;
    // Both ends are inclusive days counted from today: start_offset -1 and end_offset 1 cover
    // yesterday, today and tomorrow.
    if (day >= today + days(offsetOf(leave, "start_offset")) && day <= today + days(offsetOf(leave, "end_offset"))) {
      return true;
    }
  }
  return false;
}

bool isMarked(const SampleData& data, const Json& student, const std::string& kind, sys_days day, sys_days today) {
  // A sent check wins over everything else, even on a weekend or a leave day.
  if (sentFor(data, student, kind, day)) return true;
  if (day == today) {
    const std::string status = textOf(student, "status");
    // Today follows the stored status: "2" stands in both registers, "1" only in the arrival
    // register.
    return status == "2" || (kind == "1" && status == "1");
  }
  return madeUpPresence(data, student, day, today);
}

std::string statusToday(const SampleData& data, const Json& student, sys_days today) {
  // Gone home is asked first, because a student who went home is also in the arrival register.
  if (isMarked(data, student, "2", today, today)) return "2";
  if (isMarked(data, student, "1", today, today)) return "1";
  return textOf(student, "status");
}

Json leavesOf(const SampleData& data, const std::string& studentId, sys_days today) {
  Json rows = Json::array();
  for (const Json& leave : data.leaves) {
    if (textOf(leave, "student_id") != studentId) continue;
    // Dates come from today plus the stored offsets, and submit_time is set to 20:15 on the
    // evening before the start.
    const sys_days start = today + days(offsetOf(leave, "start_offset"));
    Json row = {{"record_id", textOf(leave, "record_id")},
                {"student_id", studentId},
                {"parent_id", textOf(leave, "parent_id")},
                {"start_date", dateText(start)},
                {"end_date", dateText(today + days(offsetOf(leave, "end_offset")))},
                {"leave_desc", textOf(leave, "leave_desc")},
                {"submit_time", dateText(start - days(1)) + " 20:15:00"}};
    // Inserting at the front reverses file order, so the last leave on file comes first.
    rows.insert(rows.begin(), std::move(row));
  }
  return rows;
}

Json pickUpLog(const SampleData& data, const Json& student, sys_days today) {
  const std::string id = textOf(student, "student_id");
  const long place = placeInClass(data, student);
  const std::string state = statusToday(data, student, today);
  Json rows = Json::array();
  if (state == "1" || state == "2") {
    // The drop-off time is 07:40 plus (place × 7) mod 30 minutes; place 5 gives 35 mod 30 = 5, so
    // "07:45". The name comes from the parent with role "2".
    rows.push_back(logEntry(id + "-1", "1", clock(7 * 60 + 40 + static_cast<int>(place * 7 % 30)),
                            parentCalled(data, id, "2") + "送宝贝入园", today));
  }
  if (state == "2") {
    // The pick-up time is 16:30 plus (place × 5) mod 25 minutes; place 3 gives 15, so "16:45". The
    // name comes from the parent with role "1".
    rows.push_back(logEntry(id + "-2", "2", clock(16 * 60 + 30 + static_cast<int>(place * 5 % 25)),
                            parentCalled(data, id, "1") + "接宝贝离园", today));
  }
  const std::string date = dateText(today);
  for (const Json& check : data.checks) {
    // Today's checks of any class that name the student are appended after the entries above,
    // whatever their times.
    if (textOf(check, "check_date") != date || !lists(textOf(check, "student_id"), id)) continue;
    const std::string time = textOf(check, "submit_time");
    const bool arrival = textOf(check, "action_type") == "1";
    // Characters 11 to 15 of submit_time are its hh:mm when it reads "yyyy-MM-dd hh:mm:ss".
    rows.push_back(logEntry(textOf(check, "check_id"), textOf(check, "action_type"), time.substr(11, 5),
                            textOf(check, "teacher_name") + "老师点到:" + (arrival ? "已入园" : "已离园"), today));
  }
  return rows;
}

}  // namespace sampleserver
