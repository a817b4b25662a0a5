// The sample server over real HTTP with the shipped sample data: its port, the
// sign-in, the session check and the first endpoints a signed-in user calls.

#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "RunningSampleServer.h"
#include "SampleData.h"
#include "SampleServer.h"

namespace sampleserver {
namespace {

// These endpoints need a session. Each is called with class_id 301, which the student list needs;
// the others receive it too.
const std::vector<std::string> kSignedInEndpoints = {
    "Class_getClassList.do",         "Growth_getEvaluateLabelList.do", "Face_getAdverts.do",
    "Notify_getNoReadNoticeList.do", "Shuttle_getStudentStaus.do",
};

using SampleServerTest = RunningSampleServer;

TEST_F(SampleServerTest, ASecondServerCannotTakeAPortInUse) {
  // This server loads the same data but is not started by the fixture. Starting it on the
  // fixture's port, which is already taken, throws.
  SampleServer second(SampleData::load(POND_SAMPLE_DATA_DIR));
  EXPECT_THROW(second.start(port_), std::runtime_error);
}

TEST_F(SampleServerTest, TeacherSignInAnswersTheWholeSessionRecordWithAFreshSessionId) {
  const Json reply = signIn(kTeacherPhone, kPassword, "2");
  ASSERT_EQ(reply["resultCode"], 1);
  ASSERT_TRUE(reply["root"].is_array());
  ASSERT_EQ(reply["root"].size(), 1u);
  const Json& record = reply["root"][0];

  // The record must have exactly these keys, with both roles' fields present whatever the role.
  // The set includes login_password and token, which the teacher list leaves out.
  const std::set<std::string> expected = {
      "sessionId",         "token",          "roleType",     "last_login_time",  "phone_number",     "login_password",
      "account_balance",   "account_name",   "bank_card",    "open_bank",        "trade_password",   "kindergarten_id",
      "kindergarten_name", "class_id",       "class_name",   "teacher_id",       "teacher_name",     "teacher_nickname",
      "teacher_face",      "teacher_gender", "teacher_age",  "teacher_birthday", "directer_id",      "directer_name",
      "directer_nickname", "directer_face",  "directer_sex", "directer_age",     "directer_birthday"};
  std::set<std::string> keys;
  for (const auto& [key, value] : record.items()) keys.insert(key);
  EXPECT_EQ(keys, expected);

  // The session id must be 32 lowercase hexadecimal characters.
  EXPECT_TRUE(std::regex_match(record["sessionId"].get<std::string>(), std::regex("[0-9a-f]{32}")));
  EXPECT_EQ(record["roleType"], "2");
  EXPECT_EQ(record["phone_number"], kTeacherPhone);
  EXPECT_FALSE(record["teacher_id"].get<std::string>().empty());
  EXPECT_FALSE(record["class_id"].get<std::string>().empty());
  EXPECT_FALSE(record["token"].get<std::string>().empty());
}

TEST_F(SampleServerTest, EverySignInOpensItsOwnSessionAndTellsThePreviousSignInTime) {
  const Json first = signedIn(kTeacherPhone, "2");
  const Json second = signedIn(kTeacherPhone, "2");
  ASSERT_TRUE(first.contains("sessionId") && second.contains("sessionId"));
  // The second sign-in opens a new session and reports a different last_login_time than the first.
  EXPECT_NE(first["sessionId"], second["sessionId"]);
  EXPECT_NE(first["last_login_time"], second["last_login_time"]);
  // The first session still works after the second sign-in, so signing in again does not close
  // earlier sessions.
  for (const Json* record : {&first, &second}) {
    EXPECT_EQ(get("Growth_getEvaluateLabelList.do", {}, (*record)["sessionId"].get<std::string>())["resultCode"], 1);
  }
}

TEST_F(SampleServerTest, SignInIsRefusedUnlessPhonePasswordAndRoleAllMatch) {
  struct Case {
    const char* name;
    std::string phone, password, role;
  };
  // Each case fails on one point. The prefix case shows the password must match in full, not just
  // by its start.
  const std::vector<Case> cases = {
      {"wrong password", kTeacherPhone, "654321", "2"},
      {"teacher signing in as director", kTeacherPhone, kPassword, "3"},
      {"director signing in as teacher", kDirectorPhone, kPassword, "2"},
      {"unknown phone", "13900000000", kPassword, "2"},
      {"password prefix", kTeacherPhone, "12345", "2"},
      {"nothing given", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Json reply = signIn(c.phone, c.password, c.role);
    EXPECT_EQ(reply["resultCode"], 0);
    // Every refusal gives the same message, so a reply never tells which part was wrong.
    EXPECT_EQ(reply["message"], "用户名或密码错误");
    EXPECT_FALSE(reply.contains("root"));
  }
  // With no parameters at all, the sign-in is refused the same way, with 0.
  const Json noParameters = get("Safe_userLogin.do");
  EXPECT_EQ(noParameters["resultCode"], 0);
}

TEST_F(SampleServerTest, SignedInEndpointsAnswerMinusOneWithoutAKnownSession) {
  const Json record = signedIn(kDirectorPhone, "3");
  for (const std::string& endpoint : kSignedInEndpoints) {
    SCOPED_TRACE(endpoint);
    // No header, a well-formed but unknown id, and an empty id all count as no session.
    for (const std::optional<std::string>& sessionId :
         {std::optional<std::string>(), std::optional<std::string>("0123456789abcdef0123456789abcdef"),
          std::optional<std::string>("")}) {
      const Json reply = get(endpoint, {{"class_id", "301"}}, sessionId);
      EXPECT_EQ(reply["resultCode"], -1);
      EXPECT_EQ(reply["message"], "登录超时,请重新登录");
    }
    // The real session turns the same call into a success, so the -1 comes from the session alone.
    EXPECT_EQ(get(endpoint, {{"class_id", "301"}}, record["sessionId"].get<std::string>())["resultCode"], 1);
  }
}

TEST_F(SampleServerTest, DirectorGetsTheClassesOfTheKindergarten) {
  const Json record = signedIn(kDirectorPhone, "3");
  const Json reply = get("Class_getClassList.do", {}, record["sessionId"].get<std::string>());
  ASSERT_EQ(reply["resultCode"], 1);
  // There must be three classes, each in the director's kindergarten, with distinct ids.
  ASSERT_EQ(reply["root"].size(), 3u);
  std::set<std::string> ids;
  for (const Json& row : reply["root"]) {
    EXPECT_EQ(row["kindergarten_id"], record["kindergarten_id"]);
    EXPECT_FALSE(row["class_name"].get<std::string>().empty());
    ids.insert(row["class_id"].get<std::string>());
  }
  EXPECT_EQ(ids.size(), 3u);
}

TEST_F(SampleServerTest, VersionCheckNeedsNoSessionAndMatchesTheAppsOwnVersion) {
  // This call is made without a session.
  const Json reply = get("Face_getNewestVersion.do", {{"version_type", "2"}, {"platform_type", "3"}});
  ASSERT_EQ(reply["resultCode"], 1);
  ASSERT_EQ(reply["root"].size(), 1u);
  EXPECT_EQ(reply["root"][0]["version_code"], "1.0.0");
  // is_compel is a number, unlike the text fields around it.
  EXPECT_EQ(reply["root"][0]["is_compel"], 0);

  const Json otherPlatform = get("Face_getNewestVersion.do", {{"version_type", "2"}, {"platform_type", "1"}});
  EXPECT_EQ(otherPlatform["resultCode"], 1);
  // Another platform gets success with an empty list rather than a refusal.
  EXPECT_EQ(otherPlatform["root"], Json::array());
}

TEST_F(SampleServerTest, StudentListsOnlyAClassOfTheUsersKindergarten) {
  const Json teacher = signedIn(kTeacherPhone, "2");
  const std::string sessionId = teacher["sessionId"];
  // The teacher's own class_id is passed straight from the sign-in record.
  const Json reply = get("Shuttle_getStudentStaus.do", {{"class_id", teacher["class_id"]}}, sessionId);
  ASSERT_EQ(reply["resultCode"], 1);
  ASSERT_FALSE(reply["root"].empty());
  for (const Json& row : reply["root"]) {
    EXPECT_EQ(row["class_id"], teacher["class_id"]);
    // Each of these fields must be text, not a number.
    for (const char* key : {"student_id", "student_name", "status", "gps_id"}) EXPECT_TRUE(row[key].is_string()) << key;
  }

  // An unknown id and an empty id are both refused as no such class.
  for (const char* classId : {"999", ""}) {
    const Json refused = get("Shuttle_getStudentStaus.do", {{"class_id", classId}}, sessionId);
    EXPECT_EQ(refused["resultCode"], 0) << classId;
    EXPECT_EQ(refused["message"], "班级不存在") << classId;
  }
}

TEST_F(SampleServerTest, UnreadCountCountsOnlyTheUsersOwnUnreadNotices) {
  const Json teacher = signedIn(kTeacherPhone, "2");
  const Json director = signedIn(kDirectorPhone, "3");
  const Json teacherCount = get("Notify_getNoReadNoticeList.do", {}, teacher["sessionId"].get<std::string>());
  const Json directorCount = get("Notify_getNoReadNoticeList.do", {}, director["sessionId"].get<std::string>());
  // The count is text inside a one-row array: 2 unread for the teacher and 0 for the director.
  EXPECT_EQ(teacherCount["root"], Json::parse(R"([{"sumcolumn": "2"}])"));
  EXPECT_EQ(directorCount["root"], Json::parse(R"([{"sumcolumn": "0"}])"));
}

TEST_F(SampleServerTest, UnknownEndpointIsRefusedWithOrWithoutASession) {
  const Json record = signedIn(kTeacherPhone, "2");
  for (const std::optional<std::string>& sessionId :
       {std::optional<std::string>(), std::optional<std::string>(record["sessionId"].get<std::string>())}) {
    // An unknown endpoint still answers 200 with a JSON envelope, as get checks, but with
    // resultCode 0.
    const Json reply = get("Nothing_here.do", {}, sessionId);
    EXPECT_EQ(reply["resultCode"], 0);
    EXPECT_EQ(reply["message"], "未知接口");
  }
}

}  // namespace
}  // namespace sampleserver
