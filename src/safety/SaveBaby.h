#pragma once
// A student's day as the pick-up log ("Shuttle_getShuttleList.do") and the leave list
// ("Shuttle_getLeaveList.do") send it: the student's row with a list of entries, the
// pick-up log's under "shuttleList", the leaves under "leaveList".

#include <optional>
#include <vector>

#include "core/Json.h"
#include "model/FieldList.h"

// The student's row of a reply, its lists aside.
struct SaveBaby {
  model::Text student_id;
  model::Text student_name;
  model::Text student_sex;
  model::Text student_age;
  model::Text student_birthday;
  model::Text student_face;  // a path under the main base URL
  model::Text class_id;
  model::Text class_name;
  model::Text kindergarten_id;
  model::Text kindergarten_name;
  model::Text entrance_date;
  model::Text gps_id;
  model::Text current_date;  // the day of the record, shown as sent
  model::Text week;          // its weekday, shown as sent
  model::Text state;         // "1" at school as usual, "2" a holiday, anything else on leave

  static constexpr auto fields = model::fieldList<SaveBaby>({
      {"student_id", &SaveBaby::student_id},
      {"student_name", &SaveBaby::student_name},
      {"student_sex", &SaveBaby::student_sex},
      {"student_age", &SaveBaby::student_age},
      {"student_birthday", &SaveBaby::student_birthday},
      {"student_face", &SaveBaby::student_face},
      {"class_id", &SaveBaby::class_id},
      {"class_name", &SaveBaby::class_name},
      {"kindergarten_id", &SaveBaby::kindergarten_id},
      {"kindergarten_name", &SaveBaby::kindergarten_name},
      {"entrance_date", &SaveBaby::entrance_date},
      {"gps_id", &SaveBaby::gps_id},
      {"current_date", &SaveBaby::current_date},
      {"week", &SaveBaby::week},
      {"state", &SaveBaby::state},
  });
};

// One entry of either list: a pick-up log line (`action_desc`) or a leave
// (`start_date` to `end_date`, `leave_desc`).
struct SavesBabys {
  model::Text record_id;
  model::Text student_id;
  model::Text parent_id;
  model::Text action_type;
  model::Text action_desc;
  model::Text submit_time;
  model::Text start_date;
  model::Text end_date;
  model::Text leave_desc;

  static constexpr auto fields = model::fieldList<SavesBabys>({
      {"record_id", &SavesBabys::record_id},
      {"student_id", &SavesBabys::student_id},
      {"parent_id", &SavesBabys::parent_id},
      {"action_type", &SavesBabys::action_type},
      {"action_desc", &SavesBabys::action_desc},
      {"submit_time", &SavesBabys::submit_time},
      {"start_date", &SavesBabys::start_date},
      {"end_date", &SavesBabys::end_date},
      {"leave_desc", &SavesBabys::leave_desc},
  });
};

// What a reply holds for the screen: the student of its last row (none when it has no
// rows) and the entries of every row's `listKey` list, in order.
struct StudentDay {
  std::optional<SaveBaby> baby;
  std::vector<SavesBabys> entries;
};
StudentDay readStudentDay(const platform::Json& root, const char* listKey);
