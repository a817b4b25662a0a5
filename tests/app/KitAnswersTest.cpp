// What the delegate answers the kits and the system: chat users from the cache, the
// icon badge in the background, the window's orientations.
#include <gtest/gtest.h>

#include "LaunchRoads.h"
#include "kits/IMKit.h"

namespace apptest {
namespace {

TEST(KitAnswersTest, TheUserInfoSourceAnswersFromTheChatUserCacheOnTheKitsThread) {
  AppHarness app;
  // Two cached chat users; the second has an empty face path.
  app.saveChatUsers({chatUser("301", "王妈妈", "upload/face/p301.jpg"), chatUser("302", "李爸爸", "")});
  app.launch();
  const std::string base = app.server().baseURL();
  struct Case {
    const char* id;
    std::optional<platform::IMUserInfo> entry;
  };
  // The face path is appended to the base URL, so the empty one yields the base URL alone; an id
  // not stored exactly, including one with extra text after a stored id, yields no entry.
  const Case cases[] = {
      {"301", platform::IMUserInfo{"301", "王妈妈", base + "upload/face/p301.jpg"}},
      {"302", platform::IMUserInfo{"302", "李爸爸", base}},
      {"303", std::nullopt},
      {"301 OR 1=1", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(platform::IMKit::shared().askUserInfo(c.id).get(), c.entry);
  }
  ASSERT_TRUE(app.waitForRequests(kVersionPath));
  EXPECT_EQ(app.server().requestCount(), 1u) << "the lookups send nothing";
}

TEST(KitAnswersTest, GroupsAreUnknown) {
  AppHarness app;
  app.launch();
  EXPECT_EQ(platform::IMKit::shared().askGroupInfo("g1").get(), std::nullopt);
  ASSERT_TRUE(app.waitForRequests(kVersionPath));
}

TEST(KitAnswersTest, TheIconBadgeTakesTheUnreadCountInTheBackground) {
  AppHarness app;
  app.launch();
  auto& kit = platform::IMKit::shared();
  // Private 12 plus group 3 gives 15; the system count of 4 is left out.
  kit.setUnreadCount(platform::IMConversation::privateChat, 12);
  kit.setUnreadCount(platform::IMConversation::group, 3);
  kit.setUnreadCount(platform::IMConversation::system, 4);
  platform::Application::shared().enterBackground();
  EXPECT_EQ(platform::Application::shared().applicationIconBadgeNumber(), 15);

  platform::Application::shared().enterForeground();
  // With private and group at 0, the badge is 0 even though the system count still holds 4.
  kit.setUnreadCount(platform::IMConversation::privateChat, 0);
  kit.setUnreadCount(platform::IMConversation::group, 0);
  platform::Application::shared().enterBackground();
  EXPECT_EQ(platform::Application::shared().applicationIconBadgeNumber(), 0);
  ASSERT_TRUE(app.waitForRequests(kVersionPath));
}

TEST(KitAnswersTest, LandscapeOnlyWhenRotationIsAllowed) {
  AppHarness app;
  auto delegate = app.launch();
  auto& application = platform::Application::shared();
  EXPECT_EQ(application.supportedInterfaceOrientations(), platform::kOrientationMaskPortrait);
  // Setting allowRotation to 1 swaps portrait for landscape right rather than adding to it.
  delegate->allowRotation = 1;
  EXPECT_EQ(application.supportedInterfaceOrientations(), platform::kOrientationMaskLandscapeRight);
  ASSERT_TRUE(app.waitForRequests(kVersionPath));
}

}  // namespace
}  // namespace apptest
