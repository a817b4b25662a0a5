// The account endpoints and the web pages of the sample server over real HTTP: SMS
// codes, the password reset and changes, the phone change and the four pages.

#include <gtest/gtest.h>
#include <httplib.h>

#include <string>
#include <utility>

#include "RunningSampleServer.h"
#include "SampleData.h"

namespace sampleserver {
namespace {

using AccountEndpointsTest = RunningSampleServer;

// Pairs the resultCode with the exact message text that a server reply must carry.
struct Expected {
  int code;
  const char* message;
};

// Compares both fields of a reply. A missing resultCode reads as -9 and a missing message as an
// empty string, so an absent field fails and does not match. The whole reply is dumped on failure.
void expectReply(const Json& reply, Expected expected) {
  EXPECT_EQ(reply.value("resultCode", -9), expected.code) << reply.dump();
  EXPECT_EQ(reply.value("message", ""), expected.message) << reply.dump();
}

// The sample teacher's number gets code 1. An unknown number and a request with no phone_number
// both get code 0 and the same not-registered message, so a missing parameter is treated like an
// unknown number.
TEST_F(AccountEndpointsTest, AnSmsCodeGoesOnlyToASampleAccountsNumber) {
  expectReply(get("Face_sendSmsCaptcha.do", {{"phone_number", kTeacherPhone}}), {1, "验证码已发送"});
  expectReply(get("Face_sendSmsCaptcha.do", {{"phone_number", "13900000000"}}), {0, "该手机号码未注册"});
  expectReply(get("Face_sendSmsCaptcha.do"), {0, "该手机号码未注册"});
}

// The refused cases run first and the old password is checked afterwards, so every refusal is
// shown to leave the password as it was.
TEST_F(AccountEndpointsTest, TheResetTakesAnyFourDigitsAndChangesOnlyThatRolesPassword) {
  struct Case {
    const char* name;
    httplib::Params params;
    Expected reply;
  };
  // Each case changes one thing from a valid request: a three-digit code, a code with a letter, a
  // five-character password, roleType 3 on the teacher's number, or an unknown number. The five
  // Chinese characters are fifteen bytes in UTF-8 and are still refused, so the six-character
  // minimum counts characters, not bytes.
  const Case refused[] = {
      {"three digits", {{"smsCaptcha", "123"}, {"login_password", "abcdef"}, {"phone_number", kTeacherPhone}}, {0, "验证码错误"}},
      {"letters", {{"smsCaptcha", "12a4"}, {"login_password", "abcdef"}, {"phone_number", kTeacherPhone}}, {0, "验证码错误"}},
      {"short password", {{"smsCaptcha", "1234"}, {"login_password", "五个字密码"}, {"phone_number", kTeacherPhone}}, {0, "密码长度不能少于6位"}},
      {"other role", {{"smsCaptcha", "1234"}, {"login_password", "abcdef"}, {"phone_number", kTeacherPhone}, {"roleType", "3"}}, {0, "该手机号码未注册"}},
      {"unknown number", {{"smsCaptcha", "1234"}, {"login_password", "abcdef"}, {"phone_number", "13900000000"}}, {0, "该手机号码未注册"}},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.name);
    expectReply(get("Safe_modPassOfsms.do", c.params), c.reply);
  }
  // This is the baseline: before the reset, the sample password signs the teacher in under role 2.
  EXPECT_EQ(signInCode(kTeacherPhone, kPassword, "2"), 1);

  // "0000" passes as a code, so any four digits do. The six Chinese characters just meet the
  // minimum length.
  expectReply(get("Safe_modPassOfsms.do", {{"smsCaptcha", "0000"},
                                           {"login_password", "六个字的密码"},
                                           {"phone_number", kTeacherPhone},
                                           {"roleType", "2"}}),
              {1, "密码重置成功"});
  // The old password now fails and the new one works for role 2. The director still signs in with
  // the sample password under role 3, so only that role's password changed.
  EXPECT_EQ(signInCode(kTeacherPhone, kPassword, "2"), 0);
  EXPECT_EQ(signInCode(kTeacherPhone, "六个字的密码", "2"), 1);
  EXPECT_EQ(signInCode(kDirectorPhone, kPassword, "3"), 1);
}

TEST_F(AccountEndpointsTest, APasswordChangeNeedsTheOldPasswordAndASession) {
  const std::string session = sessionOf(kDirectorPhone, "3");
  const httplib::Params change = {{"old_password", kPassword}, {"new_password", "654321"}};
  // With no session the reply is -1 with the sign-in timeout message. This code is distinct from
  // the 0 used for refused input.
  expectReply(get("Safe_modPass.do", change), {-1, "登录超时,请重新登录"});
  // Even with a valid session, a wrong old password is refused with code 0 before anything
  // changes.
  expectReply(get("Safe_modPass.do", {{"old_password", "000000"}, {"new_password", "654321"}}, session),
              {0, "原密码错误"});
  // A five-digit new password gets the same length message that the SMS reset uses.
  expectReply(get("Safe_modPass.do", {{"old_password", kPassword}, {"new_password", "12345"}}, session),
              {0, "密码长度不能少于6位"});
  // Only the request with the right old password, a six-digit new one and a session succeeds.
  // Afterwards the new password signs in and the old one no longer does.
  expectReply(get("Safe_modPass.do", change, session), {1, "密码修改成功"});
  EXPECT_EQ(signInCode(kDirectorPhone, "654321", "3"), 1);
  EXPECT_EQ(signInCode(kDirectorPhone, kPassword, "3"), 0);
}

TEST_F(AccountEndpointsTest, APhoneChangeKeepsNumbersUniqueWithinARole) {
  const std::string session = sessionOf(kTeacherPhone, "2");
  struct Case {
    const char* name;
    httplib::Params params;
    Expected reply;
  };
  // Each case breaks one rule: an empty code, a ten-digit number, or the teacher's own current
  // number.
  const Case refused[] = {
      {"bad code", {{"smsCaptcha", ""}, {"phone_number", "13900000009"}}, {0, "验证码错误"}},
      {"ten digits", {{"smsCaptcha", "1234"}, {"phone_number", "1390000000"}}, {0, "手机号码格式不正确"}},
      {"own number", {{"smsCaptcha", "1234"}, {"phone_number", kTeacherPhone}}, {0, "新手机号码与原号码相同"}},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.name);
    expectReply(get("Safe_modPhoneNumber.do", c.params, session), c.reply);
  }
  // The director's number is free for a teacher: numbers are unique within a role.
  expectReply(get("Safe_modPhoneNumber.do", {{"smsCaptcha", "1234"}, {"phone_number", kDirectorPhone}}, session),
              {1, "手机号码更换成功"});
  // After the change, the teacher's old number no longer signs in. The director's number now signs
  // in as the teacher under role 2, and still signs in as the director under role 3.
  EXPECT_EQ(signInCode(kTeacherPhone, kPassword, "2"), 0);
  EXPECT_EQ(signInCode(kDirectorPhone, kPassword, "2"), 1);
  EXPECT_EQ(signInCode(kDirectorPhone, kPassword, "3"), 1);
}

// The number given to the copied teacher that TwoTeachersTest starts the server with.
const std::string kSecondTeacherPhone = "13900000009";

// The sample data with a copy of its teacher under another number and id.
SampleData withSecondTeacher(const std::string& phone) {
  // Loads the data from the folder given as POND_SAMPLE_DATA_DIR and copies users[0]. Only
  // phone_number and teacher_id change, so the copy keeps every other field of the original, its
  // password included.
  SampleData data = SampleData::load(POND_SAMPLE_DATA_DIR);
  Json second = data.users[0];
  second["phone_number"] = phone;
  second["teacher_id"] = "1002";
  data.users.push_back(second);
  return data;
}

// Starts the server on the altered data instead of the default sample data, so every test of this
// fixture sees two teachers.
class TwoTeachersTest : public RunningSampleServer {
 protected:
  TwoTeachersTest() : RunningSampleServer(withSecondTeacher(kSecondTeacherPhone)) {}
};

// Within role 2, a number already held by another teacher is refused with code 0. This is the
// counterpart of the director's number being accepted in the test above.
TEST_F(TwoTeachersTest, APhoneChangeToAnotherTeachersNumberIsRefused) {
  const std::string session = sessionOf(kTeacherPhone, "2");
  expectReply(get("Safe_modPhoneNumber.do", {{"smsCaptcha", "1234"}, {"phone_number", kSecondTeacherPhone}}, session),
              {0, "该手机号码已被注册"});
}

TEST_F(AccountEndpointsTest, ServesTheFourPagesWithTheirTitles) {
  // Each page name is paired with the text its title element must hold.
  const std::pair<const char*, const char*> pages[] = {
      {"about.html", "关于我们"},
      {"agreement.html", "塘鹭服务协议"},
      {"policy.html", "塘鹭隐私政策"},
      {"rules.html", "塘鹭号码规则"},
  };
  for (const auto& [name, title] : pages) {
    SCOPED_TRACE(name);
    const httplib::Result result = client_.Get(std::string("/page/") + name);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    // The whole Content-Type value is compared, charset included.
    EXPECT_EQ(result->get_header_value("Content-Type"), "text/html; charset=utf-8");
    // Only the title element is looked for; the rest of the body is not checked.
    EXPECT_NE(result->body.find(std::string("<title>") + title + "</title>"), std::string::npos);
  }
  // A page not in the list gets 404. So does a path that climbs out of /page/ with "..", and so
  // does a listed page asked for outside /page/.
  for (const char* path : {"/page/other.html", "/page/../users.json", "/about.html"}) {
    const httplib::Result result = client_.Get(path);
    ASSERT_TRUE(result) << path;
    EXPECT_EQ(result->status, 404) << path;
  }
}

}  // namespace
}  // namespace sampleserver
