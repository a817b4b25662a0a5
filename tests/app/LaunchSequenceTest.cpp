// What the launch sets up besides the first screen: the kits, the keyboard manager,
// the notification permission and the HUD.
#include <gtest/gtest.h>

#include "LaunchRoads.h"
#include "app/KitKeys.h"
#include "controllers/KeyboardManager.h"
#include "core/DebugLog.h"
#include "kits/IMKit.h"
#include "kits/MapKit.h"
#include "kits/ShareKit.h"

namespace apptest {
namespace {

TEST(LaunchSequenceTest, StartsTheKitsAndSwitchesOnTheKeyboardManagerAndNotifications) {
  AppHarness app;
  auto delegate = app.launch();

  auto& im = platform::IMKit::shared();
  ASSERT_GE(im.callTexts().size(), 2u);
  // The IM kit must be started with its key as the very first call and given its sources right
  // after; LaunchTest expects the connect call third.
  EXPECT_EQ(im.callTexts()[0], std::string("start(") + kitkeys::kIMAppKey + ")") << "before any other call";
  EXPECT_EQ(im.callTexts()[1], "setSources");

  auto& map = platform::MapKit::shared();
  // Started once, with the map key, and a listener is attached for the kit's later reports.
  EXPECT_EQ(map.startCount(), 1);
  EXPECT_EQ(map.startedKey(), kitkeys::kMapAccessKey);
  EXPECT_TRUE(map.hasListener());

  auto& share = platform::ShareKit::shared();
  using platform::SharePlatform::qq;
  using platform::SharePlatform::weChat;
  EXPECT_EQ(share.appKey(), kitkeys::kShareAppKey);
  // Both platforms, WeChat then QQ, are made active and connected, in that order.
  EXPECT_EQ(share.activePlatforms(), (std::vector<int>{weChat, qq}));
  EXPECT_EQ(share.connectedPlatforms(), (std::vector<int>{weChat, qq}));
  EXPECT_EQ(share.settings(weChat),
            (platform::SharePlatformSettings{{"appId", kitkeys::kWeChatAppId},
                                             {"appSecret", kitkeys::kWeChatAppSecret}}));
  // QQ's settings also carry authType both, which WeChat's do not.
  EXPECT_EQ(share.settings(qq), (platform::SharePlatformSettings{{"appId", kitkeys::kQQAppId},
                                                                 {"appKey", kitkeys::kQQAppKey},
                                                                 {"authType", "both"}}));

  // The keyboard manager is switched on, with dismissal on outside touches and the automatic
  // toolbar.
  auto& keyboard = platform::KeyboardManager::shared();
  EXPECT_TRUE(keyboard.isEnabled());
  EXPECT_TRUE(keyboard.shouldResignOnTouchOutside());
  EXPECT_TRUE(keyboard.isAutoToolbarEnabled());

  auto& application = platform::Application::shared();
  // On a system that offers user notification settings, the app registers those types and
  // registers no remote ones.
  EXPECT_EQ(application.registeredUserNotificationTypes(), 7u);
  EXPECT_FALSE(application.registeredRemoteNotificationTypes());

  // The HUD object exists from launch but has no superview; the class and label lists start empty
  // and rotation is off.
  ASSERT_TRUE(delegate->hud);
  EXPECT_FALSE(delegate->hud->superview()) << "the HUD is in no view until first shown";
  EXPECT_TRUE(delegate->classArray.empty());
  EXPECT_TRUE(delegate->labelArray.empty());
  EXPECT_EQ(delegate->allowRotation, 0);
  // Waits for the version check that the launch sends, so the test ends after that request.
  ASSERT_TRUE(app.waitForRequests(kVersionPath));
}

TEST(LaunchSequenceTest, AnOlderSystemRegistersForRemoteNotificationsOfTheSameTypes) {
  AppHarness app;
  // Turning off user notification settings before launch takes the other branch: the same types go
  // to remote registration instead.
  platform::Application::shared().setOffersUserNotificationSettings(false);
  app.launch();
  EXPECT_EQ(platform::Application::shared().registeredRemoteNotificationTypes(), 7u);
  EXPECT_FALSE(platform::Application::shared().registeredUserNotificationTypes());
  ASSERT_TRUE(app.waitForRequests(kVersionPath));
}

TEST(LaunchSequenceTest, AMapKitThatDoesNotStartOnlyWritesToTheDebugLog) {
  platform::LogCapture log;
  AppHarness app;
  // Scripts the map kit's start to fail before the launch calls it.
  platform::MapKit::shared().scriptStart(false);
  app.launch();
  EXPECT_TRUE(log.contains("连接失败"));
  EXPECT_TRUE(showsSignInScreen(app)) << "the app runs on";
  // Later reports are still logged: network state 2 as it is, and permission state 0 as the key
  // being granted.
  platform::MapKit::shared().reportNetworkState(2);
  platform::MapKit::shared().reportPermissionState(0);
  EXPECT_TRUE(log.contains("map kit: network state 2"));
  EXPECT_TRUE(log.contains("map kit: key granted"));
  ASSERT_TRUE(app.waitForRequests(kVersionPath));
}

}  // namespace
}  // namespace apptest
