/*
 * Answers a class's schedule. schoolDaysFor picks the days from the asked date, or from none, and
 * from today. For each day, every plan of the class whose weekday key matches becomes a row of the
 * seven slots.
 */
#include "Endpoints.h"
#include "SchoolDays.h"

namespace sampleserver {
namespace {

// Each plan must carry all seven slots, because every one of them is read with at().
constexpr const char* kSlots[] = {"breakfast", "class_one", "breakfast_after", "class_two",
                                  "lunch",     "siesta",    "class_three"};

}  // namespace

// A class's programme: its plan for each school day asked, one row per day.
void addCourseEndpoints(EndpointTable& table, SampleState& state) {
  table.addSignedIn("Course_getCourseList.do", [&state](const Query& query, const Session& session) {
    const Json& user = state.userOf(session);
    const bool named = query.count("class_id") != 0;
    const std::string classId = named ? parameter(query, "class_id") : textOf(user, "class_id");
    if (classId.empty()) return refusal("请选择班级");
    if (!isClassOf(state.data, user, classId)) return refusal("班级不存在");
    // With no course_date, asked stays empty and schoolDaysFor chooses the days from today alone.
    std::optional<std::chrono::sys_days> asked;
    if (query.count("course_date") != 0) {
      asked = parseDay(parameter(query, "course_date"));
      if (!asked) return refusal("日期格式不正确");
    }
    Json rows = Json::array();
    for (const auto day : schoolDaysFor(asked, localToday())) {
      for (const Json& plan : state.data.courses) {
        // A day without a matching plan adds no row; two plans for the same class and weekday add
        // two rows.
        if (textOf(plan, "class_id") != classId || textOf(plan, "weekday") != weekdayKey(day)) continue;
        const std::string date = dayText(day);
        // The course id is the class id, a dash and the first ten characters of dayText, for
        // example "c1-" followed by the date.
        Json row = {{"course_id", classId + "-" + date.substr(0, 10)}, {"course_date", date}};
        for (const char* slot : kSlots) row[slot] = plan.at(slot);
        rows.push_back(std::move(row));
      }
    }
    return success(std::move(rows));
  });
}

}  // namespace sampleserver
