/*
 * Loads, checks and saves the sample server's records, each file in kFiles holding one JSON array
 * of objects. load reads every file from one folder. keep reads each file from the data folder
 * when it is there and from the sample folder otherwise, checks the whole set, then writes the
 * sample-taken files into the data folder. check runs only after every file is read, because many
 * checks cross files: users, students and courses must name classes of classes.json, and parents,
 * leaves and evaluations must name students. Every failure is a SampleDataError naming the file
 * and, where there is one, the record's index.
 */
#include "SampleData.h"

#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <set>
#include <system_error>
#include <utility>

#include "core/AtomicFile.h"
#include "core/JsonLimits.h"
#include "core/PrivateFiles.h"

namespace sampleserver {
namespace {

// Every field of the session record except "sessionId" and the chat's "token", which
// each sign-in makes anew.
constexpr std::initializer_list<const char*> kUserKeys = {
    "roleType",     "last_login_time",  "phone_number",     "login_password",   "account_balance",
    "account_name",   "bank_card",    "open_bank",        "trade_password",   "kindergarten_id",  "kindergarten_name",
    "class_id",       "class_name",   "teacher_id",       "teacher_name",     "teacher_nickname", "teacher_face",
    "teacher_gender", "teacher_age",  "teacher_birthday", "directer_id",      "directer_name",    "directer_nickname",
    "directer_face",  "directer_sex", "directer_age",     "directer_birthday"};

// The files, each once: what load, keep and fileTexts go through.
struct DataFile {
  const char* name;
  // A pointer to a SampleData member, so load, keep and fileTexts reach each array as
  // data.*records without naming the fields again.
  Json SampleData::*records;
};
// Files are read in this order, so a read failure names the first bad file in it, and fileTexts
// lists them in this order too.
constexpr DataFile kFiles[] = {
    {"classes.json", &SampleData::classes},   {"users.json", &SampleData::users},
    {"students.json", &SampleData::students}, {"labels.json", &SampleData::labels},
    {"adverts.json", &SampleData::adverts},   {"versions.json", &SampleData::versions},
    {"notices.json", &SampleData::notices},   {"evaluations.json", &SampleData::evaluations},
    {"activities.json", &SampleData::activities}, {"albums.json", &SampleData::albums},
    {"courses.json", &SampleData::courses},   {"recipes.json", &SampleData::recipes},
    {"buses.json", &SampleData::buses},       {"staff.json", &SampleData::staff},
    {"parents.json", &SampleData::parents},   {"leaves.json", &SampleData::leaves},
    {"checks.json", &SampleData::checks},
    {"activities-earlier.json", &SampleData::earlierActivities},
    {"albums-earlier.json", &SampleData::earlierAlbums},
};

// Indexes count from 0: errorIn("users.json", 3, "not an object") reads "users.json, record 3: not
// an object".
SampleDataError errorIn(const std::string& file, std::size_t index, const std::string& what) {
  return SampleDataError(file + ", record " + std::to_string(index) + ": " + what);
}

}  // namespace

// Indented by 2, with non-ASCII text kept as UTF-8 instead of escaped; invalid UTF-8 is replaced
// rather than thrown on. A newline ends the text.
std::string fileText(const Json& records) { return records.dump(2, ' ', false, Json::error_handler_t::replace) + "\n"; }

Json readRecords(const std::filesystem::path& path) {
  // Record errors use the bare file name, while whole-file errors give the full path.
  const std::string file = path.filename().string();
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SampleDataError(path.string() + ": cannot be opened");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // bad() marks a read failure, which reaching the end of the file does not.
  if (in.bad()) throw SampleDataError(path.string() + ": cannot be read");
  // The depth is checked on the raw text, before parsing.
  if (platform::jsonNestsDeeperThan(text)) {
    throw SampleDataError(path.string() + ": nested deeper than " + std::to_string(platform::kMaxJsonDepth) +
                          " levels");
  }
  Json value = Json::parse(text, nullptr, false);
  if (value.is_discarded()) throw SampleDataError(path.string() + ": not valid JSON");
  if (!value.is_array()) throw SampleDataError(path.string() + ": not a JSON array");
  // An empty array passes. Every element must be an object, because the checks look fields up
  // record by record.
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (!value[i].is_object()) throw errorIn(file, i, "not an object");
  }
  return value;
}

namespace {

// Each key must be present and hold text; with `nullable`, null stands for "not this role's field".
void requireText(const Json& records, const std::string& file, std::initializer_list<const char*> keys,
                 bool nullable = false) {
  // Each record is checked for the keys in list order, and the first failure throws. A missing key
  // fails even with `nullable`. With it, "class_id": null passes, while "class_id": 5 fails as not
  // text.
  for (std::size_t i = 0; i < records.size(); ++i) {
    for (const char* key : keys) {
      const auto found = records[i].find(key);
      if (found == records[i].end()) throw errorIn(file, i, std::string("\"") + key + "\" is missing");
      if (!found->is_string() && !(nullable && found->is_null())) {
        throw errorIn(file, i, std::string("\"") + key + "\" is not text");
      }
    }
  }
}

// New records are numbered on from the largest id of their kind, so those ids must be
// numbers, and small enough that counting on from them never overflows.
constexpr std::size_t kMostIdDigits = 12;

// The id is read with textOf, so a missing or non-text id is empty and fails. "0042" passes, while
// "12a", "" and any 13-digit id fail.
void requireIds(const Json& records, const std::string& file, const char* key) {
  for (std::size_t i = 0; i < records.size(); ++i) {
    const std::string id = textOf(records[i], key);
    const bool digits = !id.empty() && id.find_first_not_of("0123456789") == std::string::npos;
    if (!digits || id.size() > kMostIdDigits) {
      throw errorIn(file, i, std::string("\"") + key + "\" must be a whole number of at most " +
                                 std::to_string(kMostIdDigits) + " digits");
    }
  }
}

std::set<std::string> classIds(const Json& classes) {
  std::set<std::string> ids;
  for (const Json& row : classes) ids.insert(textOf(row, "class_id"));
  return ids;
}

// The first pass needs every session field present, as text or null. The second needs four of them
// as text. The message texts name roleType "2" a teacher and "3" a director. userIdOf picks the id
// field by role.
void checkUsers(const Json& users, const Json& classes) {
  requireText(users, "users.json", kUserKeys, true);
  requireText(users, "users.json", {"roleType", "phone_number", "login_password", "kindergarten_id"});
  const std::set<std::string> knownClasses = classIds(classes);
  std::set<std::pair<std::string, std::string>> accounts;
  for (std::size_t i = 0; i < users.size(); ++i) {
    const Json& user = users[i];
    const std::string role = textOf(user, "roleType");
    if (role != "2" && role != "3") throw errorIn("users.json", i, "\"roleType\" must be \"2\" or \"3\"");
    if (userIdOf(user).empty()) {
      throw errorIn("users.json", i,
                    role == "2" ? "a teacher needs a \"teacher_id\"" : "a director needs a \"directer_id\"");
    }
    // Only a teacher's class is checked; a director's class_id may be null or name nothing.
    if (role == "2" && knownClasses.count(textOf(user, "class_id")) == 0) {
      throw errorIn("users.json", i, "\"class_id\" names no class of classes.json");
    }
    // emplace returns false for a repeated pair, so one number may hold a teacher and a director
    // account, but not two of one role.
    if (!accounts.emplace(textOf(user, "phone_number"), role).second) {
      throw errorIn("users.json", i, "a second account with the same phone number and role");
    }
  }
}

void checkStudents(const Json& students, const Json& classes) {
  requireText(students, "students.json", {"student_id", "student_name", "status", "gps_id", "class_id"});
  const std::set<std::string> knownClasses = classIds(classes);
  for (std::size_t i = 0; i < students.size(); ++i) {
    if (knownClasses.count(textOf(students[i], "class_id")) == 0) {
      throw errorIn("students.json", i, "\"class_id\" names no class of classes.json");
    }
  }
}

void checkVersions(const Json& versions) {
  requireText(versions, "versions.json", {"version_type", "platform_type", "version_code", "upgrade_prompt", "dl_url"});
  for (std::size_t i = 0; i < versions.size(); ++i) {
    // Only its presence is required; any kind of value, null too, passes.
    if (!versions[i].contains("is_compel")) throw errorIn("versions.json", i, "\"is_compel\" is missing");
  }
}

// Staff get the same role and id rules as users, but with no phone-number uniqueness or class
// check.
void checkStaff(const Json& staff) {
  requireText(staff, "staff.json", {"roleType", "kindergarten_id", "phone_number"});
  for (std::size_t i = 0; i < staff.size(); ++i) {
    const std::string role = textOf(staff[i], "roleType");
    if (role != "2" && role != "3") throw errorIn("staff.json", i, "\"roleType\" must be \"2\" or \"3\"");
    if (userIdOf(staff[i]).empty()) throw errorIn("staff.json", i, "the id of its role is missing");
  }
}

void checkParents(const Json& parents, const Json& students) {
  requireText(parents, "parents.json",
              {"parent_id", "student_id", "parent_name", "parent_role", "phone_number", "home_address", "parent_face",
               "last_login_time"});
  std::set<std::string> known;
  for (const Json& student : students) known.insert(textOf(student, "student_id"));
  for (std::size_t i = 0; i < parents.size(); ++i) {
    if (known.count(textOf(parents[i], "student_id")) == 0) {
      throw errorIn("parents.json", i, "\"student_id\" names no student of students.json");
    }
  }
}

// Leaves count their days from today: "-1" yesterday, "0" today.
void checkLeaves(const Json& leaves, const Json& students) {
  requireText(leaves, "leaves.json",
              {"record_id", "student_id", "parent_id", "start_offset", "end_offset", "leave_desc"});
  std::set<std::string> known;
  for (const Json& student : students) known.insert(textOf(student, "student_id"));
  for (std::size_t i = 0; i < leaves.size(); ++i) {
    if (known.count(textOf(leaves[i], "student_id")) == 0) {
      throw errorIn("leaves.json", i, "\"student_id\" names no student of students.json");
    }
    int start = 0;
    int end = 0;
    char extra = 0;
    // "%d%c" returns 1 only when a number fills the text. "-1" passes, "2x" or "3 " give 2, and
    // "x" gives 0. An end of "-1" after a start of "0" fails.
    if (std::sscanf(textOf(leaves[i], "start_offset").c_str(), "%d%c", &start, &extra) != 1 ||
        std::sscanf(textOf(leaves[i], "end_offset").c_str(), "%d%c", &end, &extra) != 1 || end < start) {
      throw errorIn("leaves.json", i, "\"start_offset\" and \"end_offset\" must be whole days, the end not first");
    }
  }
}

void checkNotices(const Json& notices) {
  requireText(notices, "notices.json",
              {"notice_id", "title", "content", "publish_time", "publisher_id", "publisher_name"});
  for (std::size_t i = 0; i < notices.size(); ++i) {
    // Every notice must carry a "receipts" array, even an empty one, of objects whose fields are
    // text and whose "ID" is a whole number.
    const auto receipts = notices[i].find("receipts");
    if (receipts == notices[i].end() || !receipts->is_array()) {
      throw errorIn("notices.json", i, "\"receipts\" is not an array");
    }
    for (const Json& receipt : *receipts) {
      if (!receipt.is_object()) throw errorIn("notices.json", i, "a receipt is not an object");
    }
    // Receipt errors name the notice's index in this label and the receipt's index after it.
    const std::string receiptsFile = "notices.json (receipts of record " + std::to_string(i) + ")";
    requireText(*receipts, receiptsFile, {"ID", "sendee_id", "sendee_name", "role_type", "read_yes_no"});
    requireIds(*receipts, receiptsFile, "ID");
  }
  // Notice ids are checked only after every notice's receipts have passed.
  requireIds(notices, "notices.json", "notice_id");
}

void checkEvaluations(const Json& evaluations, const Json& students) {
  requireText(evaluations, "evaluations.json",
              {"evaluate_id", "student_id", "evaluate_teacher_id", "evaluate_teacher_name", "evaluate_time",
               "evaluate_content", "label_list"});
  std::set<std::string> knownStudents;
  for (const Json& row : students) knownStudents.insert(textOf(row, "student_id"));
  for (std::size_t i = 0; i < evaluations.size(); ++i) {
    if (knownStudents.count(textOf(evaluations[i], "student_id")) == 0) {
      throw errorIn("evaluations.json", i, "\"student_id\" names no student of students.json");
    }
  }
}

void checkCourses(const Json& courses, const Json& classes) {
  requireText(courses, "courses.json",
              {"class_id", "weekday", "breakfast", "class_one", "breakfast_after", "class_two", "lunch", "siesta",
               "class_three"});
  const std::set<std::string> knownClasses = classIds(classes);
  for (std::size_t i = 0; i < courses.size(); ++i) {
    if (knownClasses.count(textOf(courses[i], "class_id")) == 0) {
      throw errorIn("courses.json", i, "\"class_id\" names no class of classes.json");
    }
    const std::string weekday = textOf(courses[i], "weekday");
    // Exactly one character, "1" to "5"; "01" or "6" throw.
    if (weekday.size() != 1 || weekday[0] < '1' || weekday[0] > '5') {
      throw errorIn("courses.json", i, "\"weekday\" must be \"1\" (Monday) to \"5\" (Friday)");
    }
  }
}

void check(const SampleData& data) {
  // The classes are checked first, because the class-id lookups in the other checks read their
  // "class_id".
  requireText(data.classes, "classes.json", {"class_id", "class_name", "kindergarten_id"});
  checkUsers(data.users, data.classes);
  checkStudents(data.students, data.classes);
  requireText(data.labels, "labels.json", {"label_id", "label_name", "sn"});
  requireText(data.adverts, "adverts.json", {"advert_image"});
  checkVersions(data.versions);
  checkNotices(data.notices);
  checkEvaluations(data.evaluations, data.students);
  // Current and earlier activities share one set of rules, each error naming its own file; the
  // albums below do the same.
  for (const auto& [posts, file] : {std::pair{&data.activities, "activities.json"},
                                     std::pair{&data.earlierActivities, "activities-earlier.json"}}) {
    requireText(*posts, file,
                {"activity_id", "activity_content", "kindergarten_id", "picture_url_list", "publish_time",
                 "publisher_id", "publisher_name"});
    requireIds(*posts, file, "activity_id");
  }
  for (const auto& [posts, file] :
       {std::pair{&data.albums, "albums.json"}, std::pair{&data.earlierAlbums, "albums-earlier.json"}}) {
    requireText(*posts, file,
                {"album_id", "class_id", "album_content", "picture_url_list", "publish_time", "publish_teacher_id",
                 "publish_teacher_name"});
    requireIds(*posts, file, "album_id");
  }
  checkCourses(data.courses, data.classes);
  requireText(data.recipes, "recipes.json",
              {"kindergarten_id", "breakfast_content", "breakfast_after_content", "lunch_content",
               "lunch_after_content", "dinner_suggestion"});
  requireText(data.buses, "buses.json",
              {"school_bus_id", "school_bus_number", "license_plate", "gps_id", "kindergarten_id"});
  checkStaff(data.staff);
  checkParents(data.parents, data.students);
  checkLeaves(data.leaves, data.students);
  requireText(data.checks, "checks.json",
              {"check_id", "check_date", "class_id", "action_type", "student_id", "student_name", "teacher_id",
               "teacher_name", "submit_time"});
}

}  // namespace

// Only reads and checks: nothing is written, and keptIn stays as default-made.
SampleData SampleData::load(const std::filesystem::path& folder) {
  SampleData data;
  for (const DataFile& file : kFiles) data.*file.records = readRecords(folder / file.name);
  check(data);
  return data;
}

SampleData SampleData::keep(const std::filesystem::path& folder, const std::filesystem::path& sample) {
  SampleData data;
  std::vector<const DataFile*> fromSample;
  for (const DataFile& file : kFiles) {
    std::error_code ignored;
    // An error while checking for the file also counts as absent, so that file comes from
    // `sample`.
    const bool kept = std::filesystem::exists(folder / file.name, ignored);
    if (!kept) fromSample.push_back(&file);
    data.*file.records = readRecords((kept ? folder : sample) / file.name);
  }
  // The whole set is checked before anything is made or written, so a set that fails leaves the
  // data folder as it was.
  check(data);
  // The state holds the accounts' passwords: an owner-only folder, whatever the umask.
  const std::error_code made = platform::makeOwnerOnlyFolders(folder);
  if (made) throw SampleDataError(folder.string() + ": cannot be made: " + made.message());
  // Only the files taken from the sample are written, each atomically. Files already in the folder
  // are not rewritten.
  for (const DataFile* file : fromSample) {
    if (auto failed = platform::writeFileAtomically(folder / file->name, fileText(data.*file->records))) {
      throw SampleDataError((folder / file->name).string() + ": cannot be written: " + failed.message());
    }
  }
  // keptIn is set only once every write has succeeded.
  data.keptIn = folder;
  return data;
}

// Gives each file's name with its text, in the format keep writes.
std::vector<std::pair<std::string, std::string>> SampleData::fileTexts() const {
  std::vector<std::pair<std::string, std::string>> texts;
  for (const DataFile& file : kFiles) texts.emplace_back(file.name, fileText(this->*file.records));
  return texts;
}

// A missing key, a value that is not a string and an empty string all give "".
std::string textOf(const Json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || !found->is_string()) return "";
  return found->get<std::string>();
}

std::string userIdOf(const Json& user) {
  // roleType "2" reads "teacher_id"; any other role reads "directer_id".
  return textOf(user, textOf(user, "roleType") == "2" ? "teacher_id" : "directer_id");
}

// Copies every class whose kindergarten_id equals the user's, in the order of classes.json.
Json classesOf(const SampleData& data, const Json& user) {
  const std::string kindergarten = textOf(user, "kindergarten_id");
  Json rows = Json::array();
  for (const Json& row : data.classes) {
    if (textOf(row, "kindergarten_id") == kindergarten) rows.push_back(row);
  }
  return rows;
}

// True when the class is in the user's kindergarten, whatever the user's own class_id is.
bool isClassOf(const SampleData& data, const Json& user, const std::string& classId) {
  for (const Json& row : classesOf(data, user)) {
    if (textOf(row, "class_id") == classId) return true;
  }
  return false;
}

// The first student with that id in a class of the user's kindergarten, or nullptr. The pointer is
// into data.students, so it holds only while that array is unchanged.
const Json* studentOf(const SampleData& data, const Json& user, const std::string& studentId) {
  for (const Json& student : data.students) {
    if (textOf(student, "student_id") == studentId && isClassOf(data, user, textOf(student, "class_id"))) {
      return &student;
    }
  }
  return nullptr;
}

}  // namespace sampleserver
