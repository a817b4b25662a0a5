// The sign-in screen after the reply: the session, the saved sign-ins, the tab shell
// both ways, and the refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "AppHarness.h"
#include "SampleReplies.h"
#include "SignInScreenKit.h"
#include "shell/TabBarController.h"
#include "controllers/NavigationController.h"
#include "kits/IMKit.h"
#include "net/TRWeb.h"

namespace {

using apptest::AppHarness;
using apptest::signIn;
using namespace accounttest;
using platform::ScriptedReply;

// The label list loaded once a session exists. The tests count the requests to it.
constexpr const char* kLabelsPath = "/Growth_getEvaluateLabelList.do";

std::shared_ptr<TabBarController> rootShell(AppHarness& app) {
  // Null when the window's root is not a tab shell, for example while the sign-in stack is the
  // root.
  return std::dynamic_pointer_cast<TabBarController>(app.window()->rootViewController());
}

std::size_t connectsWith(const std::string& token) {
  platform::IMKit::shared().waitUntilIdle();
  auto calls = platform::IMKit::shared().callTexts();
  // Waits for the IM queue to drain, then counts only calls exactly equal to connect(token).
  return static_cast<std::size_t>(std::count(calls.begin(), calls.end(), "connect(" + token + ")"));
}

bool shellShows(AppHarness& app) {
  // The shell counts as showing once the top screen exists and is not the sign-in screen.
  return app.topScreen() && !std::dynamic_pointer_cast<loginViewController>(app.topScreen());
}

TEST(SignInSuccess, FromTheLaunchScreenPresentsANewShellOverIt) {
  AppHarness app;
  auto screen = launchOnSignInScreen(app);
  auto stack = app.window()->rootViewController();
  app.server().reply(kSignInPath, ScriptedReply::json(apptest::signInReply(apptest::teacherRecord())));
  app.server().reply(kLabelsPath, ScriptedReply::json(apptest::successReply(apptest::sampleLabels())));
  app.tap("老师");

  signInWith(app, "13800000001", "123456");
  // sampleLabels holds two labels, so a size of 2 means the label reply was applied.
  ASSERT_TRUE(app.runUntil([&] { return shellShows(app) && app.app().labelArray.size() == 2; }));

  auto& delegate = app.app();
  ASSERT_TRUE(delegate.myTabar);
  // Signing in from launch keeps the sign-in stack as root and presents the new shell over it.
  EXPECT_EQ(app.window()->rootViewController(), stack);
  EXPECT_EQ(stack->presentedViewController(), delegate.myTabar);
  ASSERT_TRUE(delegate.userInfo);
  EXPECT_EQ(delegate.userInfo->teacher_id, "201");
  EXPECT_EQ(delegate.userInfo->sessionId, "S-TEACHER");
  EXPECT_FALSE(app.hud());
  EXPECT_FALSE(screen->bigView->UserName->isFirstResponder());
  EXPECT_EQ(app.countOf(kLabelsPath), 1u);
  // A teacher sign-in sends no class-list request.
  EXPECT_EQ(app.countOf("/Class_getClassList.do"), 0u);  // a teacher has no class list
  EXPECT_EQ(connectsWith("tok-teacher"), 1u);

  auto rows = app.savedSignIns();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].phone, "13800000001");
  EXPECT_EQ(rows[0].pass, "123456");
  EXPECT_EQ(rows[0].roleType, "2");
  auto dict = platform::Json::parse(rows[0].dict.value_or("null"));
  EXPECT_EQ(dict["teacher_id"], "201");
  // Null values in the reply are saved as empty strings.
  EXPECT_EQ(dict["directer_id"], "");  // the reply's nulls were cleaned
}

TEST(SignInSuccess, AfterTheRoadBackANewShellBecomesTheRoot) {
  AppHarness app;
  app.saveSignIns({signIn("13800000002", "123456", "3")});
  app.server().reply(kSignInPath, ScriptedReply::json(apptest::signInReply(apptest::directorRecord())));
  app.server().reply(kLabelsPath, ScriptedReply::json(apptest::successReply(apptest::sampleLabels())));
  // A saved sign-in makes the launch sign in by itself and show the shell as root.
  app.launch();
  ASSERT_TRUE(app.runUntil([&] { return app.app().labelArray.size() == 2; }));
  auto oldShell = rootShell(app);
  ASSERT_TRUE(oldShell);
  app.tapTab("我的");
  ASSERT_EQ(oldShell->selectedIndex(), 2u);

  // Going back to sign-in prefills the phone from the saved row.
  app.app().backToSignIn(app.topScreen(), std::string("退出成功"));
  app.settle();
  signInScreen(app);
  EXPECT_EQ(phoneField(app).text(), "13800000002");
  app.advance(1000);

  app.tap("登录");
  ASSERT_TRUE(app.runUntil([&] {
    auto shell = rootShell(app);
    // This time the new shell replaces the root instead of being presented.
    return shell && shell != oldShell && !shell->presentedViewController();
  }));

  EXPECT_EQ(rootShell(app), app.app().myTabar);
  // The old shell is reset to its first tab, even though it was left on the third.
  EXPECT_EQ(oldShell->selectedIndex(), 0u);
  EXPECT_EQ(app.app().myTabar->selectedIndex(), 0u);
  // The labels are not loaded again on the second sign-in.
  EXPECT_EQ(app.countOf(kLabelsPath), 1u);  // the launch loaded them already
  EXPECT_TRUE(app.waitForRequests("/Class_getClassList.do", 2));
  // Each director sign-in fetches the class list and connects IM, so both counts are 2.
  EXPECT_EQ(connectsWith("tok-director"), 2u);
  EXPECT_EQ(lastSignIn(app)["roleType"], "3");
  // Signing in again with the same phone keeps one saved row.
  EXPECT_EQ(app.savedSignIns().size(), 1u);
}

TEST(SignInSuccess, SavesWhatWasSentNotWhatTheFieldsHoldLater) {
  AppHarness app;
  auto screen = launchOnSignInScreen(app);
  app.server().reply(
      kSignInPath,
      ScriptedReply::json(apptest::signInReply(apptest::teacherRecord())).after(std::chrono::milliseconds(300)));
  app.tap("老师");

  signInWith(app, "13800000001", "sent-pw");
  ASSERT_TRUE(app.waitForRequests(kSignInPath));
  // These edits come after the request has left, so what is saved must come from what was sent.
  screen->bigView->UserName->setText("13999999999");
  screen->bigView->PassWord->setText("typed-later");
  screen->teachter->setSelected(false);
  ASSERT_TRUE(app.runUntil([&] { return shellShows(app); }));

  auto rows = app.savedSignIns();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].phone, "13800000001");
  EXPECT_EQ(rows[0].pass, "sent-pw");
  EXPECT_EQ(rows[0].roleType, "2");
}

TEST(SignInSuccess, AChosenSavedAccountSwapsWithRowZero) {
  AppHarness app;
  launchOnSignInScreen(app, {signIn("13800000000", "a", "3"), signIn("13800000001", "b", "3"),
                             signIn("13800000002", "c", "3"), signIn("13800000003", "d", "3")});
  app.server().reply(kSignInPath, ScriptedReply::json(apptest::signInReply(apptest::teacherRecord())));
  app.tap("xiala");
  // A 44-point swipe scrolls one row, so "13800000003" comes into view.
  app.swipe(platform::reader::Locator::withText("13800000001"), {0, 44});
  app.selectRow("13800000003");
  app.tap("老师");

  signInWith(app, "13800000003", "new-d");
  ASSERT_TRUE(app.runUntil([&] { return shellShows(app); }));

  std::vector<std::string> phones, passes, roles;
  for (const auto& row : app.savedSignIns()) {
    phones.push_back(row.phone.value_or(""));
    passes.push_back(row.pass.value_or(""));
    roles.push_back(row.roleType.value_or(""));
  }
  // The chosen row trades places with row 0, and the rows between keep their order.
  EXPECT_EQ(phones, (std::vector<std::string>{"13800000003", "13800000001", "13800000002", "13800000000"}));
  // The chosen row takes the password and role that were sent, while the other rows are unchanged.
  EXPECT_EQ(passes, (std::vector<std::string>{"new-d", "b", "c", "a"}));
  EXPECT_EQ(roles, (std::vector<std::string>{"2", "3", "3", "3"}));
}

struct RefusalCase {
  std::string name;
  ScriptedReply reply;
  std::string toast;
};

TEST(SignInRefused, ShowsWhyAndChangesNothing) {
  // A refusal shows the server's message, or a fixed fallback when there is none. A root that is
  // missing, empty or holds no object gets the same fallback. A dropped reply, nesting 100000
  // levels deep, or a string as long as the cap plus its wrapper all end with the toast used for a
  // dropped connection.
  const std::vector<RefusalCase> cases = {
      {"server refusal", ScriptedReply::json(apptest::failureReply("密码错误")), "密码错误"},
      {"refusal without a message", ScriptedReply::json(R"({"resultCode":0})"), "服务器异常"},
      {"no answer", ScriptedReply::dropped(), "连接超时,请稍后再试"},
      {"success with an empty root", ScriptedReply::json(apptest::successReply(platform::Json::array())), "服务器异常"},
      {"success without a root", ScriptedReply::json(R"({"resultCode":1,"message":"ok"})"), "服务器异常"},
      {"success whose root holds no object", ScriptedReply::json(apptest::successReply(platform::Json::array({"x"}))),
       "服务器异常"},
      {"a record holding a value nested too deeply",
       ScriptedReply::json(R"({"resultCode":1,"root":[{"sessionId":"S","teacher_face":)" +
                           std::string(100000, '[') + std::string(100000, ']') + "}]}"),
       "连接超时,请稍后再试"},
      {"a reply larger than the cap",
       ScriptedReply::json(R"({"resultCode":1,"root":[{"sessionId":"S","teacher_name":")" +
                           std::string(TRWeb::kMaxReplyBytes, 'x') + R"("}]})"),
       "连接超时,请稍后再试"},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.name);
    AppHarness app;
    const std::vector<TRLogin> saved = {signIn("13800000000", "a", "2"), signIn("13800000001", "b", "3")};
    launchOnSignInScreen(app, saved);
    auto stack = app.window()->rootViewController();
    app.server().reply(kSignInPath, c.reply);

    signInWith(app, "13800000009", "123456");
    app.waitFor(c.toast);

    // Every refusal shows as a text-only HUD.
    EXPECT_EQ(app.hud()->mode, platform::HUDMode::text);
    EXPECT_FALSE(app.app().userInfo);
    EXPECT_FALSE(app.app().myTabar);
    EXPECT_FALSE(stack->presentedViewController());
    // A refusal leaves the typed phone in place and the saved rows in their order.
    EXPECT_EQ(phoneField(app).text(), "13800000009");
    auto rows = app.savedSignIns();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].phone, "13800000000");
    EXPECT_EQ(rows[1].phone, "13800000001");
    app.advance(1000);
    EXPECT_FALSE(app.hud());
  }
}

}  // namespace
