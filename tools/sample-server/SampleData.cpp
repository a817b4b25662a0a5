#include "SampleData.h"

#include <fstream>
#include <initializer_list>
#include <set>
#include <utility>

namespace sampleserver {
namespace {

// Every field of the session record except "sessionId", which each sign-in makes anew.
constexpr std::initializer_list<const char*> kUserKeys = {
    "token",          "roleType",     "last_login_time",  "phone_number",     "login_password",   "account_balance",
    "account_name",   "bank_card",    "open_bank",        "trade_password",   "kindergarten_id",  "kindergarten_name",
    "class_id",       "class_name",   "teacher_id",       "teacher_name",     "teacher_nickname", "teacher_face",
    "teacher_gender", "teacher_age",  "teacher_birthday", "directer_id",      "directer_name",    "directer_nickname",
    "directer_face",  "directer_sex", "directer_age",     "directer_birthday"};

SampleDataError errorIn(const std::string& file, std::size_t index, const std::string& what) {
  return SampleDataError(file + ", record " + std::to_string(index) + ": " + what);
}

Json readArray(const std::filesystem::path& folder, const std::string& file) {
  const std::filesystem::path path = folder / file;
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SampleDataError(path.string() + ": cannot be opened");
  Json value = Json::parse(in, nullptr, false);
  if (value.is_discarded()) throw SampleDataError(path.string() + ": not valid JSON");
  if (!value.is_array()) throw SampleDataError(path.string() + ": not a JSON array");
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (!value[i].is_object()) throw errorIn(file, i, "not an object");
  }
  return value;
}

// Each key must be present and hold text; with `nullable`, null stands for "not this role's field".
void requireText(const Json& records, const std::string& file, std::initializer_list<const char*> keys,
                 bool nullable = false) {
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

std::set<std::string> classIds(const Json& classes) {
  std::set<std::string> ids;
  for (const Json& row : classes) ids.insert(textOf(row, "class_id"));
  return ids;
}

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
    if (role == "2" && knownClasses.count(textOf(user, "class_id")) == 0) {
      throw errorIn("users.json", i, "\"class_id\" names no class of classes.json");
    }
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
    if (!versions[i].contains("is_compel")) throw errorIn("versions.json", i, "\"is_compel\" is missing");
  }
}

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

void checkNotices(const Json& notices) {
  requireText(notices, "notices.json",
              {"notice_id", "title", "content", "publish_time", "publisher_id", "publisher_name"});
  for (std::size_t i = 0; i < notices.size(); ++i) {
    const auto receipts = notices[i].find("receipts");
    if (receipts == notices[i].end() || !receipts->is_array()) {
      throw errorIn("notices.json", i, "\"receipts\" is not an array");
    }
    for (const Json& receipt : *receipts) {
      if (!receipt.is_object()) throw errorIn("notices.json", i, "a receipt is not an object");
    }
    requireText(*receipts, "notices.json (receipts of record " + std::to_string(i) + ")",
                {"ID", "sendee_id", "sendee_name", "role_type", "read_yes_no"});
  }
}

}  // namespace

SampleData SampleData::load(const std::filesystem::path& folder) {
  SampleData data;
  data.classes = readArray(folder, "classes.json");
  requireText(data.classes, "classes.json", {"class_id", "class_name", "kindergarten_id"});
  data.users = readArray(folder, "users.json");
  checkUsers(data.users, data.classes);
  data.students = readArray(folder, "students.json");
  checkStudents(data.students, data.classes);
  data.labels = readArray(folder, "labels.json");
  requireText(data.labels, "labels.json", {"label_id", "label_name", "sn"});
  data.adverts = readArray(folder, "adverts.json");
  requireText(data.adverts, "adverts.json", {"advert_image"});
  data.versions = readArray(folder, "versions.json");
  checkVersions(data.versions);
  data.notices = readArray(folder, "notices.json");
  checkNotices(data.notices);
  data.staff = readArray(folder, "staff.json");
  checkStaff(data.staff);
  data.parents = readArray(folder, "parents.json");
  checkParents(data.parents, data.students);
  return data;
}

std::string textOf(const Json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || !found->is_string()) return "";
  return found->get<std::string>();
}

std::string userIdOf(const Json& user) {
  return textOf(user, textOf(user, "roleType") == "2" ? "teacher_id" : "directer_id");
}

Json classesOf(const SampleData& data, const Json& user) {
  const std::string kindergarten = textOf(user, "kindergarten_id");
  Json rows = Json::array();
  for (const Json& row : data.classes) {
    if (textOf(row, "kindergarten_id") == kindergarten) rows.push_back(row);
  }
  return rows;
}

}  // namespace sampleserver
