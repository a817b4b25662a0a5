// The password reset by SMS code, pushed from the sign-in screen: the code button, the
// checks in order, the exact reset request with the role, and the roads of its reply.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "MeTabKit.h"
#include "ToastCases.h"
#include "SignInScreenKit.h"
#include "account/forgetViewController.h"
#include "account/guanyuViewController.h"

namespace {

using apptest::AppHarness;
using namespace accounttest;
using platform::ScriptedReply;

// The three prompt strings passed to app.type to pick the field that receives text.
const std::string kCodePath = "/Face_sendSmsCaptcha.do";
const std::string kResetPath = "/Safe_modPassOfsms.do";
const std::string kPhone = "请输入绑定的手机号码";
const std::string kCode = "请输入验证码";
const std::string kNewPassword = "请输入新密码";
constexpr std::chrono::milliseconds kSlowReply{150};

// The sign-in screen with a saved account, then the reset screen over it.
std::shared_ptr<forgetViewController> openReset(AppHarness& app) {
  // A saved teacher sign-in (role "2", password "123456"); the reset test later checks that this
  // password is unchanged.
  launchOnSignInScreen(app, {apptest::signIn("13800000001", "123456", "2")});
  replyToAccountRequests(app);
  app.tap("忘记密码");
  return topAs<forgetViewController>(app);
}

void fillReset(AppHarness& app, const std::string& phone, const std::string& code, const std::string& password) {
  app.type(kPhone, phone);
  app.type(kCode, code);
  app.type(kNewPassword, password);
}

TEST(PasswordReset, TheSignInScreensTwoLinksPushTheirScreens) {
  AppHarness app;
  // The sign-in screen hides its navigation bar; the reset screen shows it, and popping back hides
  // it again.
  auto signInStack = launchOnSignInScreen(app)->navigationController();
  app.tap("忘记密码");
  auto reset = topAs<forgetViewController>(app);
  EXPECT_EQ(app.title(), "忘记密码");
  EXPECT_FALSE(signInStack->isNavigationBarHidden());
  EXPECT_EQ(signInStack->viewControllers().size(), 2u);
  // The director role is selected on arrival, which is why no tap sends roleType "3".
  EXPECT_TRUE(reset->director->isSelected());
  EXPECT_FALSE(reset->teachter->isSelected());
  EXPECT_EQ(reset->tfPassWord->isSecureTextEntry(), false);
  EXPECT_EQ(reset->tfPhone->keyboardType(), platform::KeyboardType::numberPad);
  app.tapLeftBarItem();
  EXPECT_TRUE(signInStack->isNavigationBarHidden());

  // The privacy link opens the same page as the Me menu's "隐私政策" row, index 3, and waits for it to
  // finish loading.
  app.tap("《隐私政策》");
  auto page = topAs<guanyuViewController>(app);
  EXPECT_EQ(page->index, 3);
  EXPECT_EQ(app.title(), "塘鹭隐私政策");
  ASSERT_TRUE(app.runUntil([&] { return !page->webView->isLoading(); }));
}

struct CheckCase {
  const char* phone;
  const char* code;
  const char* password;
  const char* toast;
};

// Phone before code before password; nothing is sent until all three pass.
TEST(PasswordReset, ChecksThePhoneThenTheCodeThenThePassword) {
  // A 10- and a 12-digit phone are both refused; a missing code comes next; a 5-letter or
  // 5-character password is refused as under 6.
  const CheckCase cases[] = {
      {"", "", "", "请输入11位手机号码"},
      {"1380000000", "1234", "123456", "请输入11位手机号码"},
      {"138000000011", "1234", "123456", "请输入11位手机号码"},
      {"13800000001", "", "", "请输入验证码"},
      {"13800000001", "1234", "12345", "请输入6位以上密码"},
      {"13800000001", "1234", "密码五个字", "请输入6位以上密码"},
  };
  AppHarness app;
  auto reset = openReset(app);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.phone) + "/" + c.code + "/" + c.password);
    fillReset(app, c.phone, c.code, c.password);
    app.tap("确定");
    expectToastOver(app, c.toast, reset->view());
  }
  // Every case is refused on the device, so the reset endpoint is never called.
  EXPECT_EQ(app.countOf(kResetPath), 0u);
}

TEST(PasswordReset, TheCodeButtonSendsTheTypedNumberOnEveryPress) {
  AppHarness app;
  auto reset = openReset(app);
  // A 10-digit number is refused before any code request goes out.
  app.type(kPhone, "1380000000");
  app.tap("发送验证码");
  expectToastOver(app, "请输入11位手机号码", reset->view());
  EXPECT_EQ(app.countOf(kCodePath), 0u);

  app.server().reply(kCodePath, ScriptedReply::json(apptest::successReply(nullptr, "验证码已发送")).after(kSlowReply));
  app.type(kPhone, "13800000001");
  // Both presses send a request with no lockout between them; each press waits for its own
  // press-th request and toast.
  for (std::size_t press = 1; press <= 2; ++press) {
    app.tap("发送验证码");
    ASSERT_TRUE(app.hud());
    EXPECT_EQ(app.hud()->text, "正在发送验证码...");
    // customView mode is the loading look; the toast that follows is in text mode.
    EXPECT_EQ(app.hud()->mode, platform::HUDMode::customView);
    waitForToast(app, kCodePath, press);
    expectToastOver(app, "验证码已发送", reset->view());
  }
  const std::map<std::string, std::string> sent = {{"phone_number", "13800000001"}};
  EXPECT_EQ(paramsSentTo(app, kCodePath), (std::vector<std::map<std::string, std::string>>{sent, sent}));
}

struct RoleCase {
  const char* tap;  // none: "园长" stays selected
  const char* roleType;
};

// The number sent is the one in the field at "确定", whatever number got the code.
TEST(PasswordReset, SendsTheResetWithTheChosenRoleAndPopsBackWithTheMessage) {
  // No tap or "园长" sends "3"; tapping "老师" sends "2".
  const RoleCase cases[] = {{nullptr, "3"}, {"老师", "2"}, {"园长", "3"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.roleType);
    AppHarness app;
    auto reset = openReset(app);
    // The front of the stack is the sign-in screen, where a successful reset pops to.
    auto signInScreen = reset->navigationController()->viewControllers().front();
    // Slow enough to read the loading look first.
    app.server().reply(kResetPath,
                       ScriptedReply::json(apptest::successReply(nullptr, "密码重置成功")).after(kSlowReply));
    // The code is requested for ...09, but the reset carries ...01, the number in the field when
    // "确定" is pressed.
    app.type(kPhone, "13800000009");
    app.tap("发送验证码");
    waitForToast(app, kCodePath);
    // One second passes so the code toast has gone before the form is filled.
    app.advance(1000);
    if (c.tap) app.tap(c.tap);
    // A password with &, =, + and a space, to check it arrives intact after one decoding.
    fillReset(app, "13800000001", "8765", "abc&=+ 9");
    app.tap("确定");
    ASSERT_TRUE(app.hud());
    EXPECT_EQ(app.hud()->text, "正在重置密码...");

    // Waits until the reset screen has popped and the server's message shows as the HUD text.
    ASSERT_TRUE(app.runUntil([&] { return app.topScreen() == signInScreen && app.hud() && app.hud()->text == "密码重置成功"; }));
    expectToastOver(app, "密码重置成功", app.app().window);
    EXPECT_EQ(paramsSentTo(app, kResetPath),
              (std::vector<std::map<std::string, std::string>>{{{"smsCaptcha", "8765"},
                                                                {"login_password", "abc&=+ 9"},
                                                                {"phone_number", "13800000001"},
                                                                {"roleType", c.roleType}}}));
    // The sign-in field and the saved sign-in both keep "123456" after a successful reset.
    EXPECT_EQ(passwordField(app).text(), "123456") << "the saved sign-in keeps the old password";
    EXPECT_EQ(app.savedSignIns().at(0).pass, "123456");
  }
}

TEST(PasswordReset, ARefusalOrNoAnswerKeepsTheScreenWithItsInput) {
  // Three ways to fail: a refusal with this message, no answer, and a cut connection.
  const auto cases = apptest::refusedSilentOrCutOff("验证码错误");
  AppHarness app;
  auto reset = openReset(app);
  fillReset(app, "13800000001", "1234", "1234567");
  // One screen for all cases; the typed input stays, and case i waits for request i + 1.
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].what);
    app.server().reply(kResetPath, cases[i].reply);
    app.tap("确定");
    waitForToast(app, kResetPath, i + 1);
    expectToastOver(app, cases[i].toast, reset->view());
    EXPECT_EQ(app.topScreen(), reset);
    EXPECT_EQ(reset->tfPassWord->text(), "1234567");
  }
}

}  // namespace
