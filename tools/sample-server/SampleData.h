#pragma once
// The sample kindergarten: one JSON file per kind of record, each an array of
// objects whose keys are the server's own. Loading checks every record for the
// keys the endpoints read and for references to classes that do not exist, so a
// mistake in a hand-edited file shows at start-up instead of as a wrong reply.
//
// The data lives in memory, or is kept in a folder of its own (keep()): the server
// then writes each changed file back there (SampleService.h), so what a run changes
// (a password, a phone number, a nickname) is still there in the next one.

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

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
  Json evaluations;  // evaluations.json: student evaluations, oldest first; saved ones join them
  Json activities;   // activities.json: campus activities, newest first
  Json albums;       // albums.json: class album posts, each with its "class_id", newest first
  Json earlierActivities;  // activities-earlier.json: older campus activities, listed after activities.json's
  Json earlierAlbums;      // albums-earlier.json: older album posts, listed after albums.json's
  Json courses;   // courses.json: a class's plan for one school day of the week ("weekday" "1" to "5")
  Json recipes;   // recipes.json: a kindergarten's day menus, served in turn over two weeks
  Json buses;     // buses.json: school buses, each with its positioning device "gps_id"
  Json staff;     // staff.json: the address book's teachers ("roleType" "2") and directors ("3")
  Json parents;   // parents.json: parent rows, each with the "student_id" of their child
  Json leaves;    // leaves.json: students' leaves, their days counted from today
  Json checks;    // checks.json: the roll calls teachers sent, oldest first

  // The folder the data is kept in between runs; none while it lives in memory only.
  std::optional<std::filesystem::path> keptIn;

  // Throws SampleDataError naming the file and the record at fault.
  static SampleData load(const std::filesystem::path& folder);
  // The data kept in `folder`: each file is read from there, or from `sample` when the
  // folder lacks it (a new folder starts as the sample kindergarten), and the files
  // taken from the sample are written into the folder (made when missing). Throws
  // SampleDataError when the data does not load or cannot be written.
  static SampleData keep(const std::filesystem::path& folder, const std::filesystem::path& sample);

  // Each file's name and its text as written to a folder, in a fixed order.
  std::vector<std::pair<std::string, std::string>> fileTexts() const;
};

// A kept file's text: the records one key a line, as a person would edit them; text
// that is not UTF-8 is replaced rather than refused.
std::string fileText(const Json& records);
// The records of a JSON file that holds an array of objects. Throws SampleDataError
// naming the file when it cannot be read or holds anything else.
Json readRecords(const std::filesystem::path& path);

// The text under `key`; "" when the key is missing, null or not text.
std::string textOf(const Json& object, const char* key);

// The signed-in person's own id: `teacher_id` for a teacher ("2"), else `directer_id`.
std::string userIdOf(const Json& user);

// The classes of the user's kindergarten, in file order.
Json classesOf(const SampleData& data, const Json& user);
// Whether `classId` names a class of the user's kindergarten.
bool isClassOf(const SampleData& data, const Json& user, const std::string& classId);
// The student, when it is one of the user's kindergarten's; null otherwise.
const Json* studentOf(const SampleData& data, const Json& user, const std::string& studentId);

}  // namespace sampleserver
