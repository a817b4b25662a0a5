// The movie screen: it opens full screen in landscape with the loading spinner and the
// exit button, plays the sample movie for its length, and at the end (or when the
// movie cannot be loaded) stays open, back in portrait with its bar. Leaving full
// screen always brings the bar back; leaving the screen stops the player and ends
// its timer.
#include <gtest/gtest.h>

#include "MediaKit.h"
#include "controllers/Application.h"
#include "expert/videoViewController.h"

namespace mediatest {
namespace {

using apptest::AppHarness;
using platform::Application;
using platform::InterfaceOrientation;
using namespace std::chrono_literals;

bool barShown(AppHarness& app) { return !classStack(app)->isNavigationBarHidden(); }

TEST(VideoScreen, PlaysTheSampleMovieFullScreenToItsEndAndStaysOpen) {
  AppHarness app;
  launchWithMovie(app);
  auto screen = push(app, std::make_shared<videoViewController>());

  // Loading.
  auto player = app.player();
  ASSERT_TRUE(player);
  EXPECT_EQ(player->address, app.server().baseURL() + "media/sample.mov");
  EXPECT_TRUE(player->fullscreen);
  EXPECT_FALSE(barShown(app));
  EXPECT_EQ(Application::shared().deviceOrientation(), InterfaceOrientation::landscapeRight);
  ASSERT_TRUE(app.hud());
  EXPECT_EQ(app.hud()->text, "正在加载");
  EXPECT_TRUE(app.exists(platform::reader::Locator::withText("退出")));

  // Playing: the spinner and the exit button go.
  waitUntilOpened(app);
  player = app.player();
  EXPECT_EQ(player->state, "playing");
  EXPECT_EQ(player->length, kMovieMs);
  EXPECT_FALSE(app.hud());
  EXPECT_FALSE(app.exists(platform::reader::Locator::withText("退出")));
  EXPECT_FALSE(barShown(app));

  app.advance(kMovieMs - 1);
  EXPECT_EQ(app.player()->state, "playing");
  app.advance(1);

  // Finished: out of full screen, portrait, the bar back, embedded controls, still open.
  player = app.player();
  EXPECT_EQ(player->state, "stopped");
  EXPECT_EQ(player->position, kMovieMs);
  EXPECT_FALSE(player->fullscreen);
  EXPECT_EQ(Application::shared().deviceOrientation(), InterfaceOrientation::portrait);
  EXPECT_TRUE(barShown(app));
  EXPECT_EQ(app.barItems(platform::reader::BarSide::left), (std::vector<std::string>{"退出播放"}));
  EXPECT_EQ(screen->moviePlayer()->controlStyle(), platform::MovieControlStyle::embedded);
  EXPECT_EQ(app.topScreen(), screen);

  // Played again from its own controls, then left through the bar.
  app.tap("播放");
  EXPECT_EQ(app.player()->state, "playing");
  app.tapLeftBarItem();
  EXPECT_TRUE(apptest::showsClassHub(app));
  EXPECT_EQ(screen->moviePlayer()->playbackState(), platform::PlaybackState::stopped);
}

TEST(VideoScreen, PauseAndResumeNeverBringTheExitButtonBack) {
  AppHarness app;
  launchWithMovie(app);
  auto screen = push(app, std::make_shared<videoViewController>());
  waitUntilOpened(app);
  app.advance(2000);
  for (int round = 0; round < 2; ++round) {
    screen->moviePlayer()->setShouldAutoplay(false);
    app.tap("暂停");
    EXPECT_EQ(app.player()->state, "paused");
    EXPECT_TRUE(screen->moviePlayer()->shouldAutoplay());
    EXPECT_FALSE(app.exists(platform::reader::Locator::withText("退出")));
    app.advance(30000);
    app.tap("播放");
    EXPECT_EQ(app.player()->state, "playing");
    EXPECT_EQ(app.player()->position, 2000);
    EXPECT_FALSE(app.exists(platform::reader::Locator::withText("退出")));
  }
  app.advance(kMovieMs - 2000);
  EXPECT_EQ(app.player()->state, "stopped");
}

TEST(VideoScreen, LeavingFullScreenAlwaysShowsTheBarAndEnteringTurnsToLandscapeAgain) {
  AppHarness app;
  launchWithMovie(app);
  push(app, std::make_shared<videoViewController>());
  waitUntilOpened(app);

  app.tap("退出全屏");
  EXPECT_FALSE(app.player()->fullscreen);
  EXPECT_TRUE(barShown(app));
  EXPECT_EQ(Application::shared().deviceOrientation(), InterfaceOrientation::portrait);
  EXPECT_EQ(app.player()->state, "playing");

  app.tap("全屏");
  EXPECT_TRUE(app.player()->fullscreen);
  EXPECT_EQ(Application::shared().deviceOrientation(), InterfaceOrientation::landscapeRight);

  // The movie's end leaves full screen the same way.
  app.advance(kMovieMs);
  EXPECT_FALSE(app.player()->fullscreen);
  EXPECT_TRUE(barShown(app));
}

TEST(VideoScreen, TheExitButtonBeforePlaybackLeavesFullScreenAndTheScreen) {
  AppHarness app;
  launchWithMovie(app);
  app.server().reply(kMoviePath, platform::ScriptedReply::error(404).after(300ms));
  auto screen = push(app, std::make_shared<videoViewController>());
  app.tap("退出");
  EXPECT_TRUE(apptest::showsClassHub(app));
  EXPECT_FALSE(screen->moviePlayer()->isFullscreen());
  EXPECT_EQ(Application::shared().deviceOrientation(), InterfaceOrientation::portrait);
  // The late answer changes nothing on the screen that has gone.
  ASSERT_TRUE(app.runUntil([&] { return !screen->moviePlayer()->isLoading(); }));
  EXPECT_TRUE(apptest::showsClassHub(app));
}

TEST(VideoScreen, AMovieThatCannotBeLoadedEndsLikeTheMoviesEnd) {
  for (auto reply : {platform::ScriptedReply::error(404), platform::ScriptedReply::dropped(),
                     platform::ScriptedReply::text("<html></html>", "text/html")}) {
    AppHarness app;
    launchWithMovie(app);
    app.server().reply(kMoviePath, reply);
    auto screen = push(app, std::make_shared<videoViewController>());
    waitUntilOpened(app);
    EXPECT_EQ(app.player()->state, "stopped");
    EXPECT_EQ(app.player()->length, std::nullopt);
    EXPECT_FALSE(app.hud());
    EXPECT_TRUE(barShown(app));
    EXPECT_FALSE(app.player()->fullscreen);
    EXPECT_EQ(screen->moviePlayer()->controlStyle(), platform::MovieControlStyle::embedded);
    EXPECT_EQ(app.topScreen(), screen);
  }
}

TEST(VideoScreen, APoppedScreenStopsItsPlayerEvenWhenSomethingStillHoldsIt) {
  AppHarness app;
  launchWithMovie(app);
  auto screen = push(app, std::make_shared<videoViewController>());
  waitUntilOpened(app);
  app.advance(1000);
  ASSERT_EQ(screen->moviePlayer()->playbackState(), platform::PlaybackState::playing);

  classStack(app)->popViewController(true);
  app.settle();
  EXPECT_TRUE(apptest::showsClassHub(app));
  EXPECT_EQ(screen->moviePlayer()->playbackState(), platform::PlaybackState::stopped);
  EXPECT_EQ(platform::NotificationCenter::defaultCenter().observerCount(platform::kMoviePlaybackDidFinishNotification),
            0u);
  // The driver's end finds no timer left.
}

}  // namespace
}  // namespace mediatest
