#pragma once
// The sample kindergarten's attendance: who was marked as arrived ("1") or gone home
// ("2") on a day, the state the student grids show today, and the leaves.
//
// - A past school day (Monday to Friday, up to four weeks back) has its register made
//   up: every student came and went home but those on leave that day and, now and then,
//   one who stayed away.
// - Today's register starts from the states of students.json: "1" came, "2" came and
//   went home.
// - Later days and weekends start empty.
// - The check records the teachers send (checks.json) add their students to that day's
//   register of their kind; the grids' state today follows them.
// - Leaves (leaves.json) are kept in days from today, so the sample never goes stale.

#include <chrono>
#include <string>

#include "SampleData.h"

namespace sampleserver {

// Whether `student` stands in the register of `kind` ("1" or "2") for `day`.
bool isMarked(const SampleData& data, const Json& student, const std::string& kind, std::chrono::sys_days day,
              std::chrono::sys_days today);
// The state a student grid shows today: "2" gone home, "1" arrived, else students.json's.
std::string statusToday(const SampleData& data, const Json& student, std::chrono::sys_days today);
// Whether a leave of the student covers `day`.
bool onLeave(const SampleData& data, const std::string& studentId, std::chrono::sys_days day,
             std::chrono::sys_days today);
// The student's leaves, latest first, with their dates written out.
Json leavesOf(const SampleData& data, const std::string& studentId, std::chrono::sys_days today);
// Today's pick-up log of the student: how the student came and went, and the teachers'
// roll calls that named the student.
Json pickUpLog(const SampleData& data, const Json& student, std::chrono::sys_days today);

// "yyyy-MM-dd".
std::string dateText(std::chrono::sys_days day);

}  // namespace sampleserver
