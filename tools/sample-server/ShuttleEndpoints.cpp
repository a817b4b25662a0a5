#include <string>

#include "Attendance.h"
#include "Endpoints.h"
#include "SchoolDays.h"
#include "StudentSearch.h"
#include "core/PercentEscape.h"

namespace sampleserver {
namespace {

// The students of "class_id", which must be a class of the user's kindergarten, whose
// names match "student_name" (escaped once more by the app; empty or absent: all), with
// their state today.
Reply studentsOfClass(const SampleState& state, const Json& user, const Query& query) {
  const std::string classId = parameter(query, "class_id");
  const std::string typed = platform::percentDecode(parameter(query, "student_name"));
  bool known = false;
  for (const Json& row : classesOf(state.data, user)) known = known || textOf(row, "class_id") == classId;
  if (!known) return refusal("班级不存在");
  const auto today = localToday();
  Json rows = Json::array();
  for (const Json& student : state.data.students) {
    if (textOf(student, "class_id") == classId && nameMatches(textOf(student, "student_name"), typed)) {
      Json row = student;
      row["status"] = statusToday(state.data, student, today);
      rows.push_back(std::move(row));
    }
  }
  return success(std::move(rows));
}

}  // namespace

void addShuttleEndpoints(EndpointTable& table, SampleState& state) {
  table.addSignedIn("Shuttle_getStudentStaus.do", [&state](const Query& query, const Session& session) {
    return studentsOfClass(state, state.userOf(session), query);
  });
}

}  // namespace sampleserver
