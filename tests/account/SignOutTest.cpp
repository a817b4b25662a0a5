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

// The next person signed in on the same phone finds nothing of the last one's chats:
// no conversation, message, draft, unread count or cached name, and the chat kit's own
// user is the new one.
TEST(SignOut, TheNextAccountFindsNothingOfTheLastOnesChats) {
  using platform::IMConversation::privateChat;
  for (const auto& road : kRoads) {
    SCOPED_TRACE(road.name);
    AppHarness app;
    launchOnMeTab(app, apptest::teacherRecord());
    auto& kit = platform::IMKit::shared();
    auto shell = app.app().myTabar;
    kit.refreshUserInfoCache({"70017", "黄建国", ""}, "70017");
    kit.deliverMessage({privateChat, "70017", "70017", "林老师您好,俊熙有点咳嗽"});
    kit.sendMessage(privateChat, "70017", "好的,我会多留意");
    kit.saveDraft(privateChat, "70017", "明天见");
    kit.waitUntilIdle();
    app.tapTab("通讯录");
    app.tap("消息");
    ASSERT_TRUE(app.runUntil([&] { return app.tabs().at(1).badge == "1"; })) << app.screenText();
    app.tapTab("我的");

    road.act(app);
    ASSERT_TRUE(app.runUntil([&] { return dynamic_cast<loginViewController*>(app.topScreen().get()) != nullptr; }));
    app.settle();
    app.advance(1000);
    EXPECT_EQ(shell->tabBar()->items().at(1)->badgeValue, std::nullopt) << "the old shell's badge falls";

    app.server().reply(kSignInPath, ScriptedReply::json(apptest::signInReply(apptest::directorRecord())));
    app.tap("园长");
    signInWith(app, "13800000002", "123456");
    ASSERT_TRUE(app.runUntil([&] { return app.app().myTabar && app.app().myTabar != shell; })) << app.screenText();
    kit.waitUntilIdle();
    app.settle();
    app.tapTab("通讯录");
    app.tap("消息");
    app.advance(200);
    app.settle();
    const std::string seen = app.screenText();
    EXPECT_TRUE(app.rows().empty()) << seen;
    for (const char* text : {"黄建国", "70017", "俊熙", "我会多留意"}) {
      EXPECT_EQ(seen.find(text), std::string::npos) << text << " shows:\n" << seen;
    }
    EXPECT_EQ(app.tabs().at(1).badge, std::nullopt);
    EXPECT_TRUE(kit.conversationList({privateChat}).empty());
    EXPECT_TRUE(kit.messages(privateChat, "70017").empty());
    EXPECT_EQ(kit.draft(privateChat, "70017"), "");
    EXPECT_EQ(kit.cachedUserInfo("70017"), std::nullopt);
    ASSERT_TRUE(kit.currentUserInfo());
    EXPECT_EQ(kit.currentUserInfo()->name, "陈淑兰");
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
