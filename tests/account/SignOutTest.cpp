// Sign-out from the Me menu on both roads back to the sign-in screen, and the phone
// change of the security centre, which takes the same roads with another toast.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MeTabKit.h"
#include "SignInScreenKit.h"
#include "shell/TabBarController.h"
#include "controllers/NavigationController.h"
#include "kits/IMKit.h"

namespace {

using apptest::AppHarness;
using namespace accounttest;
using platform::ScriptedReply;

const std::vector<std::string> kKitSignOut = {"disconnect", "disconnect(keepPush=true)", "logout"};

// The kit's calls once it has run everything handed to it (the connect's outcome
// arrives on its own thread).
std::vector<std::string> kitCalls() {
  platform::IMKit::shared().waitUntilIdle();
  return platform::IMKit::shared().callTexts();
}

std::vector<std::string> callsSince(std::size_t start) {
  auto calls = kitCalls();
  return {calls.begin() + static_cast<std::ptrdiff_t>(std::min(start, calls.size())), calls.end()};
}

// The security centre's phone change, typed and confirmed, its reply a success.
void changePhone(AppHarness& app) {
  app.server().reply("/Safe_modPhoneNumber.do", ScriptedReply::json(apptest::successReply(nullptr, "更换成功")));
  app.selectRow("安全中心");
  app.type("请输入新手机号码", "13900000009");
  app.type("请输入验证码", "1234");
  app.tap("确定");
  ASSERT_TRUE(app.waitForRequests("/Safe_modPhoneNumber.do"));
}

struct Road {
  const char* name;
  const char* toast;
  void (*act)(AppHarness&);
};

const Road kRoads[] = {
    {"sign-out", "退出成功", [](AppHarness& app) { app.selectRow("退出登录"); }},
    {"phone change", "修改成功", changePhone},
};

// After a launch-time sign-in the tab shell is the window's root: a new sign-in screen
// comes over it, then the toast; the session, the shell and the saved sign-ins stay.
TEST(SignOut, OverTheLaunchShellANewSignInScreenIsPresentedThenTheToast) {
  for (const auto& road : kRoads) {
    SCOPED_TRACE(road.name);
    AppHarness app;
    launchOnMeTab(app, apptest::teacherRecord());
    auto& delegate = app.app();
    auto shell = delegate.myTabar;
    const auto callsBefore = kitCalls().size();

    road.act(app);
    ASSERT_TRUE(app.runUntil([&] { return dynamic_cast<loginViewController*>(app.topScreen().get()) != nullptr; }));
    app.settle();
    expectToastOver(app, road.toast, delegate.window);

    EXPECT_EQ(callsSince(callsBefore), kKitSignOut);
    EXPECT_EQ(delegate.window->rootViewController(), shell);
    auto stack = std::dynamic_pointer_cast<platform::NavigationController>(shell->presentedViewController());
    ASSERT_TRUE(stack);
    EXPECT_EQ(stack->navigationBar()->titleTextAttributes(),
              (platform::TitleTextAttributes{platform::Font::system(17), platform::Color::white()}));
    EXPECT_EQ(delegate.myTabar, shell);
    ASSERT_TRUE(delegate.userInfo);
    EXPECT_EQ(delegate.userInfo->phone_number, "13800000001") << "the session keeps the old number";
    EXPECT_EQ(phoneField(app).text(), "13800000001") << "the saved sign-in is offered again";
    EXPECT_EQ(passwordField(app).text(), "123456");
    ASSERT_TRUE(app.waitForRequests("/Face_getNewestVersion.do"));
  }
}

// Signed in on the launch's sign-in screen, the shell covers that screen: it is
// dismissed, which uncovers the same screen, and no new one is made.
TEST(SignOut, UnderAShellOverTheFirstSignInScreenTheShellIsDismissed) {
  for (const auto& road : kRoads) {
    SCOPED_TRACE(road.name);
    AppHarness app;
    auto first = launchOnSignInScreen(app);
    replyToAccountRequests(app);
    app.server().reply(kSignInPath, ScriptedReply::json(apptest::signInReply(apptest::teacherRecord())));
    app.tap("老师");
    signInWith(app, "13800000001", "654321");
    ASSERT_TRUE(app.runUntil([&] { return app.app().myTabar && app.topScreen() != first; }));
    app.settle();
    app.tapTab("我的");
    const auto callsBefore = kitCalls().size();

    road.act(app);
    ASSERT_TRUE(app.runUntil(
        [&] { return app.topScreen() == first && app.hud() && app.hud()->mode == platform::HUDMode::text; }));
    expectToastOver(app, road.toast, app.app().window);
    EXPECT_FALSE(first->presentedViewController());
    EXPECT_EQ(callsSince(callsBefore), kKitSignOut);
    EXPECT_TRUE(app.app().myTabar) << "the shell stays recorded";
    EXPECT_EQ(passwordField(app).text(), "654321") << "filled again from the newest saved sign-in";
  }
}

}  // namespace
