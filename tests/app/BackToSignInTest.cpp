// The road back to the sign-in screen after an expired session, both ways, and when
// the calling screen cannot present or nothing covers the first sign-in screen.
#include <gtest/gtest.h>

#include <future>

#include "LaunchRoads.h"
#include "account/loginViewController.h"
#include "shell/TabBarController.h"
#include "controllers/NavigationController.h"
#include "kits/IMKit.h"
#include "model/RecordMapper.h"

namespace apptest {
namespace {

using platform::ScriptedReply;

// Wrapped by expiredReply as a failure reply with code -1. In every test here, that reply sends
// the app back to the sign-in screen with this text as its toast.
const std::string kExpired = "登录超时,请重新登录";

std::string expiredReply() { return failureReply(kExpired, -1); }

// The sign-in screen's stack presented over the tab shell, if any.
std::shared_ptr<platform::NavigationController> signInStackOver(const std::shared_ptr<platform::ViewController>& vc) {
  // Empty when vc presents nothing, or presents something other than a navigation controller.
  return std::dynamic_pointer_cast<platform::NavigationController>(vc->presentedViewController());
}

// Checks the toast's text and that the delegate's HUD sits in the window. Then it runs one second
// and expects it gone, matching the HUD's 1000 ms toast.
void expectToast(AppHarness& app, const std::string& text) {
  ASSERT_TRUE(app.hud());
  EXPECT_EQ(app.hud()->text, text);
  EXPECT_EQ(app.app().hud->superview(), app.app().window);
  app.advance(1000);
  EXPECT_FALSE(app.hud());
}

TEST(BackToSignInTest, AnExpiryOverTheLaunchShellPresentsANewSignInScreenThenTheToast) {
  AppHarness app;
  // Both launch requests are awaited first, so the expired reply scripted next answers only the
  // explicit requestLabelType call.
  auto delegate = launchSignedIn(app, teacherRecord());
  ASSERT_TRUE(app.waitForRequests(kLabelsPath));
  ASSERT_TRUE(app.waitForRequests(kVersionPath));
  auto shell = delegate->myTabar;

  app.server().reply(kLabelsPath, ScriptedReply::json(expiredReply()));
  delegate->requestLabelType();
  // Waits for both the screen and the toast, because the toast comes only after the presentation
  // finishes.
  ASSERT_TRUE(app.runUntil([&] { return showsSignInScreen(app) && app.hud().has_value(); }));
  auto stack = signInStackOver(shell);
  ASSERT_TRUE(stack) << "the shell presents the sign-in stack";
  EXPECT_TRUE(std::dynamic_pointer_cast<loginViewController>(stack->viewControllers().front()));
  EXPECT_EQ(stack->navigationBar()->titleTextAttributes(),
            (platform::TitleTextAttributes{platform::Font::system(17), platform::Color::white()}));
  EXPECT_EQ(stack->navigationBar()->tintColor(), platform::Color::white());
  EXPECT_EQ(stack->navigationBar()->backgroundImage(), "daohanglan");
  expectToast(app, kExpired);

  EXPECT_EQ(delegate->window->rootViewController(), shell);
  EXPECT_EQ(delegate->myTabar, shell);
  EXPECT_TRUE(delegate->userInfo) << "the session record stays";
  EXPECT_EQ(app.savedSignIns().size(), 1u);
  // Only the last three kit calls are compared; earlier ones come from the launch's connect.
  auto calls = platform::IMKit::shared().callTexts();
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(calls.end() - 3, calls.end()),
            (std::vector<std::string>{"disconnect", "disconnect(keepPush=true)", "logout"}));
}

// Holds the chat kit's thread from its making until released (at the latest when it goes).
class KitThreadHold {
 public:
  // Queues a task on the kit's thread that blocks on a shared future. Everything handed to the kit
  // afterwards waits until release sets the promise.
  KitThreadHold() {
    platform::IMKit::shared().dispatch([held = released_.get_future().share()] { held.wait(); });
  }
  ~KitThreadHold() { release(); }
  void release() {
    // open_ guards the promise, because calling set_value twice throws std::future_error. A
    // release before destruction makes the destructor's call do nothing.
    if (!open_) released_.set_value();
    open_ = true;
  }

 private:
  std::promise<void> released_;
  bool open_ = false;
};

TEST(BackToSignInTest, AConnectThatAnswersAfterTheExpiryLeavesTheKitSignedOut) {
  AppHarness app;
  // Made before the launch, so the launch's connect queues behind the held task.
  KitThreadHold hold;  // the launch's connect answers only once the session has expired
  auto delegate = launchSignedIn(app, teacherRecord());
  ASSERT_TRUE(app.waitForRequests(kLabelsPath));
  app.server().reply(kLabelsPath, ScriptedReply::json(expiredReply()));
  delegate->requestLabelType();
  ASSERT_TRUE(app.runUntil([&] { return showsSignInScreen(app) && app.hud().has_value(); }));
  // Released only once the sign-in screen and toast show, so the connect's outcome lands after the
  // sign-out calls. The kit must still end with no current user and not connected.
  hold.release();
  auto& kit = platform::IMKit::shared();
  kit.waitUntilIdle();
  app.settle();
  const auto calls = kit.callTexts();
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(calls.end() - 3, calls.end()),
            (std::vector<std::string>{"disconnect", "disconnect(keepPush=true)", "logout"}));
  EXPECT_EQ(kit.currentUserInfo(), std::nullopt);
  EXPECT_NE(kit.connectionStatus(), platform::IMConnectionStatus::connected);
  expectToast(app, kExpired);
}

TEST(BackToSignInTest, AnExpiryWithoutACallingScreenStillBringsTheSignInScreen) {
  AppHarness app;
  // The classes reply is expired before launch, so the expiry arrives during the launch's own
  // requests. The sign-in stack must still appear over the shell.
  app.server().reply(kClassesPath, ScriptedReply::json(expiredReply()));
  auto delegate = launchSignedIn(app, directorRecord());
  ASSERT_TRUE(app.runUntil([&] { return showsSignInScreen(app) && app.hud().has_value(); }));
  EXPECT_TRUE(signInStackOver(delegate->myTabar));
  expectToast(app, kExpired);
  ASSERT_TRUE(app.waitForRequests(kVersionPath));
  ASSERT_TRUE(app.waitForRequests(kLabelsPath));
}

TEST(BackToSignInTest, ACoveredCallingScreenLeavesThePresentingToTheTopMostScreen) {
  AppHarness app;
  auto delegate = launchSignedIn(app, teacherRecord());
  // Covers the shell without animation, so the hub beneath is off screen and cannot present. The
  // sign-in stack must then appear on the covering screen instead.
  auto covering = std::make_shared<platform::ViewController>();
  covering->setTitle("大图");
  delegate->myTabar->presentViewController(covering, false);
  app.settle();
  auto hub = TabBarController::of(*delegate)->nav1->topViewController();
  ASSERT_FALSE(hub->isOnScreen());

  // Called directly with the covered hub as the calling screen and a sign-out toast text.
  delegate->backToSignIn(hub, "退出成功");
  app.settle();
  EXPECT_TRUE(showsSignInScreen(app));
  EXPECT_TRUE(signInStackOver(covering));
  expectToast(app, "退出成功");
  ASSERT_TRUE(app.waitForRequests(kVersionPath));
  ASSERT_TRUE(app.waitForRequests(kLabelsPath));
}

TEST(BackToSignInTest, AnExpiryUnderAShellOverTheFirstSignInScreenDismissesTheShell) {
  AppHarness app;
  auto delegate = app.launch();
  auto first = app.topScreen();
  ASSERT_TRUE(showsSignInScreen(app));
  // As the first sign-in screen does after a sign-in: a session and a shell over it.
  delegate->session().signIn(model::mapRecord<TRuserInfos>(teacherRecord()));
  delegate->myTabar = std::make_shared<TabBarController>();
  first->presentViewController(delegate->myTabar, true);
  app.settle();
  ASSERT_TRUE(showsClassHub(app));

  app.server().reply(kLabelsPath, ScriptedReply::json(expiredReply()));
  delegate->requestLabelType();
  ASSERT_TRUE(app.runUntil([&] { return showsSignInScreen(app) && app.hud().has_value(); }));
  // With the shell presented by the first sign-in screen, the expiry dismisses the shell instead
  // of presenting a new screen.
  EXPECT_EQ(app.topScreen(), first) << "the first sign-in screen, uncovered; no new one";
  EXPECT_FALSE(first->presentedViewController());
  EXPECT_TRUE(delegate->myTabar) << "the shell stays recorded";
  expectToast(app, kExpired);
  ASSERT_TRUE(app.waitForRequests(kVersionPath));
}

TEST(BackToSignInTest, WithNothingToDismissTheToastStillShows) {
  AppHarness app;
  auto delegate = app.launch();
  auto first = app.topScreen();
  // No calling screen, and the first sign-in screen is already on top, so nothing is presented or
  // dismissed; the toast must still appear.
  delegate->backToSignIn(nullptr, "修改成功");
  app.settle();
  EXPECT_EQ(app.topScreen(), first);
  expectToast(app, "修改成功");
  ASSERT_TRUE(app.waitForRequests(kVersionPath));
}

// The toast shows on the sign-in screen, once its presentation (or the shell's
// dismissal) has finished: nothing shows before the run loop turns.
TEST(BackToSignInTest, TheToastWaitsUntilThePresentationOrTheDismissalHasFinished) {
  // Runs once with a presentation (launch signed in) and once with a dismissal (shell over the
  // first sign-in screen).
  for (const bool shellOverFirstSignIn : {false, true}) {
    SCOPED_TRACE(shellOverFirstSignIn ? "the shell is dismissed" : "the sign-in screen is presented");
    AppHarness app;
    std::shared_ptr<AppDelegate> delegate;
    if (shellOverFirstSignIn) {
      delegate = app.launch();
      delegate->session().signIn(model::mapRecord<TRuserInfos>(teacherRecord()));
      delegate->myTabar = std::make_shared<TabBarController>();
      app.topScreen()->presentViewController(delegate->myTabar, true);
      app.settle();
    } else {
      delegate = launchSignedIn(app, teacherRecord());
      ASSERT_TRUE(app.waitForRequests(kLabelsPath));
    }
    ASSERT_TRUE(showsClassHub(app));

    delegate->backToSignIn(app.topScreen(), "退出成功");
    // Checked before settle: the toast must not be shown synchronously inside backToSignIn.
    EXPECT_FALSE(app.hud()) << "the toast came before the screen changed";
    app.settle();
    EXPECT_TRUE(showsSignInScreen(app));
    expectToast(app, "退出成功");
    ASSERT_TRUE(app.waitForRequests(kVersionPath));
  }
}

}  // namespace
}  // namespace apptest
