/*
 * Works out notice recipients from the sample data: families of the students in the sender's
 * classes, and the staff of the sender's kindergarten in their own roles. namedRecipients checks
 * the posted ids against that pool and pairs each with its posted name; wholeSchool takes the pool
 * whole, keeping only teachers among the staff and leaving the sender out.
 */
#include "NoticeRecipients.h"

#include <algorithm>
#include <set>
#include <utility>

namespace sampleserver {
namespace {

constexpr const char* kFamily = "1";

// An empty list gives no parts; otherwise every comma splits, so "a,,b" gives three parts, the
// middle one empty, and "a," ends with an empty part.
std::vector<std::string> split(const std::string& list) {
  std::vector<std::string> parts;
  if (list.empty()) return parts;
  std::size_t from = 0;
  for (;;) {
    const std::size_t comma = list.find(',', from);
    parts.push_back(list.substr(from, comma - from));
    if (comma == std::string::npos) return parts;
    from = comma + 1;
  }
}

// The students of the sender's kindergarten, each as a recipient.
std::vector<NoticeRecipient> studentsOf(const SampleData& data, const Json& sender) {
  std::set<std::string> classIds;
  for (const Json& row : classesOf(data, sender)) classIds.insert(textOf(row, "class_id"));
  std::vector<NoticeRecipient> students;
  for (const Json& student : data.students) {
    if (classIds.count(textOf(student, "class_id")) == 0) continue;
    students.push_back({textOf(student, "student_id"), textOf(student, "student_name"), kFamily});
  }
  return students;
}

// The staff of the sender's kindergarten, each as a recipient in the role they hold.
std::vector<NoticeRecipient> staffOf(const SampleData& data, const Json& sender) {
  const std::string kindergarten = textOf(sender, "kindergarten_id");
  std::vector<NoticeRecipient> staff;
  for (const Json& person : data.staff) {
    if (textOf(person, "kindergarten_id") != kindergarten) continue;
    const std::string role = textOf(person, "roleType");
    // Only roleType "2" reads the teacher name; any other role reads the director's.
    staff.push_back({userIdOf(person), textOf(person, role == "2" ? "teacher_name" : "directer_name"), role});
  }
  return staff;
}

}  // namespace

std::optional<std::vector<NoticeRecipient>> namedRecipients(const SampleData& data, const Json& sender,
                                                            const std::string& ids, const std::string& names) {
  const std::vector<std::string> idList = split(ids);
  const std::vector<std::string> nameList = split(names);
  if (idList.size() != nameList.size()) return std::nullopt;
  std::vector<NoticeRecipient> known = studentsOf(data, sender);
  for (auto& person : staffOf(data, sender)) known.push_back(std::move(person));

  std::vector<NoticeRecipient> chosen;
  for (std::size_t i = 0; i < idList.size(); ++i) {
    // Students come first in known, so an id held by both a student and a staff member always
    // resolves to the student.
    const auto person = std::find_if(known.begin(), known.end(),
                                     [&](const NoticeRecipient& candidate) { return candidate.id == idList[i]; });
    if (person == known.end()) return std::nullopt;
    // A repeat keeps the first name given: ids "7,7,3" with names "A,B,C" give 7 as A and 3 as C.
    const bool repeated = std::any_of(chosen.begin(), chosen.end(), [&](const NoticeRecipient& earlier) {
      return earlier.id == person->id && earlier.role == person->role;
    });
    if (!repeated) chosen.push_back({person->id, nameList[i], person->role});
  }
  return chosen;
}

std::vector<NoticeRecipient> wholeSchool(const SampleData& data, const Json& sender) {
  std::vector<NoticeRecipient> everybody = studentsOf(data, sender);
  const std::string senderId = userIdOf(sender);
  const std::string senderRole = textOf(sender, "roleType");
  for (auto& person : staffOf(data, sender)) {
    // Directors never get whole-school notices; the sender is skipped only where both id and role
    // match.
    if (person.role != "2" || (person.id == senderId && person.role == senderRole)) continue;
    everybody.push_back(std::move(person));
  }
  return everybody;
}

}  // namespace sampleserver
