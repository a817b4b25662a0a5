#pragma once
// The sample kindergarten: one JSON file per kind of record, each an array of
// objects whose keys are the server's own. Loading checks every record for the
// keys the endpoints read and for references to classes that do not exist, so a
// mistake in a hand-edited file shows at start-up instead of as a wrong reply.

#include <filesystem>
#include <stdexcept>
#include <string>

#include "SampleJson.h"

namespace sampleserver {

struct SampleDataError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct SampleData {
  Json users;     // users.json: the session record of each account, without "sessionId"
  Json classes;   // classes.json
  Json students;  // students.json: student rows, each with the "class_id" it belongs to
  Json labels;    // labels.json: evaluation labels
  Json adverts;   // adverts.json: the class-tab banner
  Json versions;  // versions.json: newest version per "version_type" and "platform_type"
  Json notices;   // notices.json: notices, each with its "receipts" (one row per recipient)
  Json staff;     // staff.json: the address book's teachers ("roleType" "2") and directors ("3")
  Json parents;   // parents.json: parent rows, each with the "student_id" of their child

  // Throws SampleDataError naming the file and the record at fault.
  static SampleData load(const std::filesystem::path& folder);
};

// The text under `key`; "" when the key is missing, null or not text.
std::string textOf(const Json& object, const char* key);

// The signed-in person's own id: `teacher_id` for a teacher ("2"), else `directer_id`.
std::string userIdOf(const Json& user);

// The classes of the user's kindergarten, in file order.
Json classesOf(const SampleData& data, const Json& user);

}  // namespace sampleserver
