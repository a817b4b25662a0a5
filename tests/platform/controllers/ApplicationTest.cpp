/*
 * Drives Application::shared() through a scripted delegate. Launching makes the delegate's window
 * key with its root on screen, and entering the background reaches the delegate. A device rotation
 * is taken only when both the delegate's mask and the root controller allow it. A second test
 * checks that requests to open URLs, exit or register notifications are kept in lists, not carried
 * out.
 */
#include "controllers/Application.h"

#include <gtest/gtest.h>

#include "ControllerTestSupport.h"
#include "controllers/TabBarController.h"

namespace platform::testing {
namespace {

// A tab shell that never autorotates and supports portrait only.
struct PortraitShell : TabBarController {
  bool shouldAutorotate() const override { return false; }
  OrientationMask supportedInterfaceOrientations() const override { return kOrientationMaskPortrait; }
};

struct Delegate : ApplicationDelegate {
  std::shared_ptr<Window> window;
  std::shared_ptr<ViewController> root;
  int backgrounds = 0;
  // The test changes this between rotations to open or close orientations.
  OrientationMask allowed = kOrientationMaskPortrait;
  bool didFinishLaunching() override {
    window = std::make_shared<Window>();
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    return true;
  }
  void didEnterBackground() override {
    ++backgrounds;
    // Set from the background callback so the test can see that the callback ran.
    Application::shared().setApplicationIconBadgeNumber(15);
  }
  OrientationMask supportedInterfaceOrientations(Window&) override { return allowed; }
};

using ApplicationTest = ControllerTest;

TEST_F(ApplicationTest, LaunchBackgroundAndOrientationGoThroughTheDelegate) {
  auto app = std::make_shared<Delegate>();
  app->root = std::make_shared<ViewController>();
  auto& application = Application::shared();
  ASSERT_TRUE(application.launch(app));
  EXPECT_EQ(application.keyWindow(), app->window);
  EXPECT_TRUE(app->root->isOnScreen());

  application.enterBackground();
  // The second call comes while already in the background and does not reach the delegate again.
  application.enterBackground();
  EXPECT_EQ(app->backgrounds, 1);
  EXPECT_EQ(application.applicationIconBadgeNumber(), 15);

  EXPECT_EQ(application.supportedInterfaceOrientations(), kOrientationMaskPortrait);
  application.rotateDevice(InterfaceOrientation::landscapeRight);
  // landscapeRight is outside the delegate's portrait mask, so the rotation is refused.
  EXPECT_EQ(application.interfaceOrientation(), InterfaceOrientation::portrait);
  app->allowed = kOrientationMaskLandscapeRight;
  application.rotateDevice(InterfaceOrientation::landscapeRight);
  EXPECT_EQ(application.interfaceOrientation(), InterfaceOrientation::landscapeRight);

  app->allowed = kOrientationMaskAllButUpsideDown;
  application.rotateDevice(InterfaceOrientation::portrait);
  app->window->setRootViewController(std::make_shared<PortraitShell>());
  application.rotateDevice(InterfaceOrientation::landscapeRight);
  // The delegate now allows landscape, but the new root declines to autorotate.
  EXPECT_EQ(application.interfaceOrientation(), InterfaceOrientation::portrait) << "the shell does not turn";
}

TEST_F(ApplicationTest, RequestsToTheSystemAreRecordedNotCarriedOut) {
  auto& application = Application::shared();
  application.openURL("http://example.invalid/dl");
  application.requestExit(0);
  application.registerUserNotificationSettings(kNotificationTypeBadge | kNotificationTypeSound |
                                               kNotificationTypeAlert);
  EXPECT_EQ(application.openedURLs(), (std::vector<std::string>{"http://example.invalid/dl"}));
  EXPECT_EQ(application.exitRequests(), (std::vector<int>{0}));
  // The three flags together read back as 7; no remote types were registered.
  EXPECT_EQ(application.registeredUserNotificationTypes(), 7u);
  EXPECT_EQ(application.registeredRemoteNotificationTypes(), std::nullopt);
}

}  // namespace
}  // namespace platform::testing
