// The lists the notice pickers choose from, over real HTTP: the kindergarten's
// teachers without their secrets, and classes big enough for full pinyin sections.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "RunningSampleServer.h"

namespace sampleserver {
namespace {

using RecipientListsTest = RunningSampleServer;

// The list must hold six teachers, each named, all in kindergarten 101, with distinct ids and
// neither login_password nor token.
TEST_F(RecipientListsTest, TeacherListGivesTheKindergartensTeachersWithoutPasswordsOrTokens) {
  const std::string session = sessionOf(kDirectorPhone, "3");
  const Json reply = get("Messaging_getTeacherList.do", {}, session);
  ASSERT_EQ(reply.value("resultCode", 0), 1) << reply.dump();
  ASSERT_EQ(reply["root"].size(), 6u);
  std::set<std::string> ids;
  // The set collects each teacher_id, so any duplicate would shrink it below six.
  for (const Json& row : reply["root"]) {
    ids.insert(row.value("teacher_id", ""));
    EXPECT_FALSE(row.value("teacher_name", "").empty());
    EXPECT_EQ(row.value("kindergarten_id", ""), "101");
    EXPECT_FALSE(row.contains("login_password"));
    EXPECT_FALSE(row.contains("token"));
  }
  EXPECT_EQ(ids.size(), 6u);

  // Without a session the list is refused with -1.
  EXPECT_EQ(get("Messaging_getTeacherList.do", {}, std::nullopt).value("resultCode", 0), -1);
}

// Classes 301 to 303 must each hold between 20 and 30 students, both limits included.
TEST_F(RecipientListsTest, EveryClassHasTwentyToThirtyStudents) {
  const std::string session = sessionOf(kDirectorPhone, "3");
  for (const char* classId : {"301", "302", "303"}) {
    const Json reply = get("Shuttle_getStudentStaus.do", {{"class_id", classId}}, session);
    ASSERT_EQ(reply.value("resultCode", 0), 1) << classId;
    EXPECT_GE(reply["root"].size(), 20u) << classId;
    EXPECT_LE(reply["root"].size(), 30u) << classId;
  }
}

}  // namespace
}  // namespace sampleserver
