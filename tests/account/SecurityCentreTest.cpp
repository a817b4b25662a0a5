// The security centre: its three pages, the code button that always texts the
// session's number, each page's checks in order and its exact request. (The phone
// change's road back is in SignOutTest.)
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "MeTabKit.h"
#include "account/SafetyViewController.h"
#include "ui/ThreeBtn_zq.h"
#include "views/Label.h"
#include "views/TextMeasure.h"

namespace {

using apptest::AppHarness;
using namespace accounttest;
using platform::ScriptedReply;
using Params = std::map<std::string, std::string>;
using Typing = std::vector<std::pair<std::string, std::string>>;  // placeholder, text

// Titles of the three page buttons, indexed by the page numbers used in the cases.
const char* const kPages[] = {"更换手机", "验证码设置密码", "旧密码更换"};
// Slow enough to read the loading look before the reply.
constexpr std::chrono::milliseconds kSlowReply{150};

// Signs in with the teacher record, whose number, "13800000001", the code requests below must
// carry.
std::shared_ptr<SafetyViewController> openSecurityCentre(AppHarness& app) {
  launchOnMeTab(app, apptest::teacherRecord());
  app.selectRow("安全中心");
  return topAs<SafetyViewController>(app);
}

TEST(SecurityCentre, ThePhoneNoteShrinksToFitANarrowScreen) {
  // A 320-point-wide screen, where the note's own font is too wide for one line.
  AppHarness app(apptest::AppHarnessOptions().withScreen({320, 568}));
  openSecurityCentre(app);
  const std::string text = "(你的手机号码为登录账号,更换手机后请以新手机号码来登录)";
  auto note = app.findAs<platform::Label>(platform::reader::Locator::withText(text));
  EXPECT_GT(platform::TextMeasure::lineWidth(text, note->font()), 320) << "too wide at its own size";
  EXPECT_LT(note->displayedFont().size, 12);
  // The displayed font, smaller than 12, must fit the line; the 1e-9 absorbs floating-point error
  // in the measurement.
  EXPECT_LE(platform::TextMeasure::lineWidth(text, note->displayedFont()), 320 + 1e-9);
}

void showPage(AppHarness& app, int page) {
  // Page 0 is already showing when the centre opens, so for it this only waits.
  if (page > 0) app.tap(kPages[page]);
  app.advance(100);  // the pages slide for 0.1 s
}

void typeAll(AppHarness& app, const Typing& typing) {
  // Fields are found by placeholder and typed in the listed order.
  for (const auto& [placeholder, text] : typing) app.type(placeholder, text);
}

TEST(SecurityCentre, ThreePagesOverTheHiddenTabBar) {
  AppHarness app;
  auto screen = openSecurityCentre(app);
  EXPECT_EQ(app.title(), "安全中心");
  EXPECT_TRUE(app.app().myTabar->tabBar()->isHidden());
  ASSERT_TRUE(screen->header);
  EXPECT_EQ(screen->header->btnAll.size(), 3u);
  EXPECT_EQ(screen->header->delegata.lock(), nullptr);
  EXPECT_TRUE(app.shows("(你的手机号码为登录账号,更换手机后请以新手机号码来登录)"));
  EXPECT_TRUE(app.exists(platform::reader::Locator::withPlaceholder("请输入新手机号码")));
  EXPECT_FALSE(app.exists(platform::reader::Locator::withPlaceholder("请输入旧密码")));

  showPage(app, 2);
  EXPECT_TRUE(app.exists(platform::reader::Locator::withPlaceholder("请输入旧密码")));
  EXPECT_FALSE(app.exists(platform::reader::Locator::withPlaceholder("请输入新手机号码")));
  // Both password fields on the old-password page show plain text, not secure entry.
  EXPECT_FALSE(screen->oldPassword->isSecureTextEntry());
  EXPECT_FALSE(screen->onewPassword->isSecureTextEntry());
  ASSERT_TRUE(app.waitForRequests("/Face_getNewestVersion.do"));
}

struct CheckCase {
  int page;
  Typing typing;
  const char* toast;
};

TEST(SecurityCentre, EachPageChecksItsFieldsInOrderAndSendsNothingUntilTheyPass) {
  // Each case's toast is the first check that fails. For example, a 10-digit number with an empty
  // code still names the number, so the number is checked first. On page 2, an old password
  // "12345" is refused before the valid new one is looked at.
  const CheckCase cases[] = {
      {0, {{"请输入新手机号码", "1390000000"}, {"请输入验证码", "1234"}}, "请输入11位手机号码"},
      {0, {{"请输入新手机号码", "1390000000"}, {"请输入验证码", ""}}, "请输入11位手机号码"},
      {0, {{"请输入新手机号码", "13900000009"}, {"请输入验证码", ""}}, "请输入验证码"},
      {1, {{"请输入验证码", ""}, {"请输入新密码", ""}}, "请输入验证码"},
      {1, {{"请输入验证码", "1234"}, {"请输入新密码", "12345"}}, "请输入6位以上密码"},
      {2, {{"请输入旧密码", "12345"}, {"请输入新密码", "1234567"}}, "请输入6位以上密码"},
      {2, {{"请输入旧密码", "123456"}, {"请输入新密码", "12345"}}, "请输入6位以上密码"},
  };
  // All cases share one screen; every case types all fields of its page before tapping.
  AppHarness app;
  auto screen = openSecurityCentre(app);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(kPages[c.page]) + ": " + c.toast);
    showPage(app, c.page);
    typeAll(app, c.typing);
    app.tap("确定");
    expectToastOver(app, c.toast, screen->view());
  }
  // No case may reach any of the three endpoints.
  for (const char* path : {"/Safe_modPhoneNumber.do", "/Safe_modPassOfsms.do", "/Safe_modPass.do"}) {
    EXPECT_EQ(app.countOf(path), 0u) << path;
  }
}

// On either page, at once and without a loading look; never to the typed new number.
TEST(SecurityCentre, TheCodeButtonsTextTheSessionsNumberOnEveryPress) {
  AppHarness app;
  auto screen = openSecurityCentre(app);
  // The reply is delayed 150 ms, so a loading HUD would be visible if the button showed one.
  app.server().reply("/Face_sendSmsCaptcha.do",
                     ScriptedReply::json(apptest::successReply(nullptr, "验证码已发送")).after(kSlowReply));
  // A different new number is typed on purpose; the requests below must still carry the session's
  // number.
  app.type("请输入新手机号码", "13900000009");
  std::size_t presses = 0;
  for (int page : {0, 0, 1}) {
    SCOPED_TRACE(kPages[page]);
    showPage(app, page);
    app.tap("发送验证码");
    EXPECT_FALSE(app.hud());
    // The counter makes each wait look for the next request: the first, second, then third.
    waitForToast(app, "/Face_sendSmsCaptcha.do", ++presses);
    expectToastOver(app, "验证码已发送", screen->view());
  }
  // Three presses, three identical parameter sets, each the session's "13800000001".
  EXPECT_EQ(paramsSentTo(app, "/Face_sendSmsCaptcha.do"),
            std::vector<Params>(3, Params{{"phone_number", "13800000001"}}));
}

struct RequestCase {
  int page;
  Typing typing;
  const char* path;
  Params params;
  const char* loading;
};

// Password changes stay on their page with the typed texts and show the server's
// message; the session and the saved sign-ins keep the old password.
TEST(SecurityCentre, EachPasswordPageSendsItsExactRequestAndStays) {
  const RequestCase cases[] = {
      {1,
       {{"请输入验证码", "5678"}, {"请输入新密码", "新密码abc&1"}},
       "/Safe_modPassOfsms.do",
       {{"smsCaptcha", "5678"}, {"login_password", "新密码abc&1"}, {"phone_number", "13800000001"}},
       "正在修改密码..."},
      {2,
       {{"请输入旧密码", "123456"}, {"请输入新密码", "654321"}},
       "/Safe_modPass.do",
       {{"old_password", "123456"}, {"new_password", "654321"}},
       "正在修改密码..."},
  };
  AppHarness app;
  auto screen = openSecurityCentre(app);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // The delay lets the loading HUD be checked in custom-view mode before the reply arrives.
    app.server().reply(c.path, ScriptedReply::json(apptest::successReply(nullptr, "密码修改成功")).after(kSlowReply));
    showPage(app, c.page);
    typeAll(app, c.typing);
    app.tap("确定");
    ASSERT_TRUE(app.hud());
    EXPECT_EQ(app.hud()->text, c.loading);
    EXPECT_EQ(app.hud()->mode, platform::HUDMode::customView);
    waitForToast(app, c.path);
    expectToastOver(app, "密码修改成功", screen->view());
    EXPECT_EQ(paramsSentTo(app, c.path), std::vector<Params>{c.params});
    EXPECT_EQ(app.topScreen(), screen);
    // The page's button stays selected and the typed new password stays on screen, so the page did
    // not reset after success.
    EXPECT_EQ(screen->header->btnAll[static_cast<std::size_t>(c.page)]->isSelected(), true);
    EXPECT_TRUE(app.exists(platform::reader::Locator::withText(c.typing.back().second)));
  }
  // Neither the saved sign-in row 0 nor the session takes either new password.
  EXPECT_EQ(app.savedSignIns().at(0).pass, "123456");
  EXPECT_EQ(app.app().userInfo->login_password, "123456");
}

TEST(SecurityCentre, APhoneChangeSendsTheCodeAndTheNewNumber) {
  AppHarness app;
  auto screen = openSecurityCentre(app);
  // A refusal's message is shown as the toast, and the screen stays put.
  app.server().reply("/Safe_modPhoneNumber.do",
                     ScriptedReply::json(apptest::failureReply("该手机号码已被注册")).after(kSlowReply));
  app.type("请输入新手机号码", "13900000009");
  app.type("请输入验证码", "4321");
  app.tap("确定");
  ASSERT_TRUE(app.hud());
  EXPECT_EQ(app.hud()->text, "正在更换手机绑定...");
  waitForToast(app, "/Safe_modPhoneNumber.do");
  expectToastOver(app, "该手机号码已被注册", screen->view());
  EXPECT_EQ(paramsSentTo(app, "/Safe_modPhoneNumber.do"),
            (std::vector<Params>{{{"smsCaptcha", "4321"}, {"phone_number", "13900000009"}}}));
  EXPECT_EQ(app.topScreen(), screen);

  // The same typed fields are sent again over a dropped connection; waitForToast counts the second
  // request and the timeout toast follows.
  app.server().reply("/Safe_modPhoneNumber.do", ScriptedReply::dropped());
  app.tap("确定");
  waitForToast(app, "/Safe_modPhoneNumber.do", 2);
  expectToastOver(app, "连接超时,请稍后再试", screen->view());
}

TEST(SecurityCentre, TheBackItemPopsBackToTheMenu) {
  AppHarness app;
  openSecurityCentre(app);
  app.tapLeftBarItem();
  // Back on "我的" the tab bar is shown again.
  EXPECT_EQ(app.title(), "我的");
  EXPECT_FALSE(app.app().myTabar->tabBar()->isHidden());
  ASSERT_TRUE(app.waitForRequests("/Face_getNewestVersion.do"));
}

}  // namespace
