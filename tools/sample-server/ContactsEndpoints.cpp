/*
 * Serves address books: the teachers of the user's kindergarten, the directors of a kindergarten
 * named in the query, and a student's parents. Rows are copies of stored records with the key used
 * for filtering removed.
 */
#include <string>

#include "Endpoints.h"

namespace sampleserver {
namespace {

// The staff of one kindergarten in one role, in file order.
Json staffOf(const SampleData& data, const std::string& kindergartenId, const char* role) {
  Json rows = Json::array();
  for (const Json& person : data.staff) {
    if (textOf(person, "kindergarten_id") == kindergartenId && textOf(person, "roleType") == role) {
      Json row = person;
      // Only the copy loses roleType; the stored record keeps it.
      row.erase("roleType");
      rows.push_back(std::move(row));
    }
  }
  return rows;
}

// The parents of a student of the user's kindergarten.
Reply parentsOf(const SampleData& data, const Json& user, const std::string& studentId) {
  std::string classId;
  for (const Json& student : data.students) {
    // The last student with that id wins; an unknown id leaves classId empty, so the check below
    // refuses.
    if (textOf(student, "student_id") == studentId) classId = textOf(student, "class_id");
  }
  bool ours = false;
  // The student's class must be one of those that classesOf gives the user.
  for (const Json& row : classesOf(data, user)) ours = ours || (!classId.empty() && textOf(row, "class_id") == classId);
  if (!ours) return refusal("学生不存在");
  Json rows = Json::array();
  for (const Json& parent : data.parents) {
    if (textOf(parent, "student_id") != studentId) continue;
    Json row = parent;
    // Only the copy loses student_id.
    row.erase("student_id");
    rows.push_back(std::move(row));
  }
  return success(std::move(rows));
}

}  // namespace

void addContactsEndpoints(EndpointTable& table, SampleState& state) {
  table.addSignedIn("Messaging_getTeacherList.do", [&state](const Query&, const Session& session) {
    // Teachers are looked up in the session user's kindergarten.
    return success(staffOf(state.data, textOf(state.userOf(session), "kindergarten_id"), "2"));
  });
  table.addSignedIn("Messaging_getDirecterList.do", [&state](const Query& query, const Session&) {
    // Directors are looked up in the kindergarten named by the query, not the user's.
    return success(staffOf(state.data, parameter(query, "kindergarten_id"), "3"));
  });
  table.addSignedIn("Face_parentAddrBook.do", [&state](const Query& query, const Session& session) {
    return parentsOf(state.data, state.userOf(session), parameter(query, "student_id"));
  });
}

}  // namespace sampleserver
