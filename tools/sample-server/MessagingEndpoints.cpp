#include "Endpoints.h"

namespace sampleserver {
namespace {

// What a teacher list shows of a colleague: the teacher's own fields and class, never
// the account's password, token or money.
constexpr const char* kTeacherKeys[] = {"teacher_id",       "teacher_name",     "teacher_nickname", "teacher_face",
                                        "teacher_gender",   "teacher_age",      "teacher_birthday", "class_id",
                                        "class_name",       "kindergarten_id",  "phone_number"};

// The teachers of the user's kindergarten, in file order.
Json teachersOf(const SampleData& data, const Json& user) {
  const std::string kindergarten = textOf(user, "kindergarten_id");
  Json rows = Json::array();
  for (const Json& account : data.users) {
    if (textOf(account, "roleType") != "2" || textOf(account, "kindergarten_id") != kindergarten) continue;
    Json row = Json::object();
    for (const char* key : kTeacherKeys) row[key] = account.value(key, Json());
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace

void addMessagingEndpoints(EndpointTable& table, SampleState& state) {
  table.addSignedIn("Messaging_getTeacherList.do", [&state](const Query&, const Session& session) {
    return success(teachersOf(state.data, state.userOf(session)));
  });
}

}  // namespace sampleserver
