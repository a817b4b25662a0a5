// The movie player plays a movie for the length its container gives, on the virtual
// clock: its states in order for play to the end, pause and resume, stop, an address
// that gives no movie and a player that goes while it plays, and what a person reads
// of it.
#include "media/MoviePlayerController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "OneScreenApp.h"
#include "SampleMovie.h"
#include "core/NotificationCenter.h"
#include "media/MoviePlayerView.h"
#include "testing/Driver.h"

namespace platform::testing {
namespace {

using namespace std::chrono_literals;

// Every notification of one player, as "state playing at 0", "finish ended", ...
class PlayerTrace {
 public:
  // Each description is built when the notification is posted, so it records the player's state at
  // that moment. Observers are tied to this player as sender, so other players' notifications are
  // ignored.
  explicit PlayerTrace(const MoviePlayerController& player) : player_(player) {
    watch(kMoviePlaybackStateDidChangeNotification, [this](const Notification&) {
      return "state " + playbackStateText(player_.playbackState()) + " at " + std::to_string(player_.currentPlaybackTime());
    });
    watch(kMovieLoadStateDidChangeNotification, [this](const Notification&) {
      return std::string(player_.loadState() & kMovieLoadStatePlayable ? "playable" : "not playable");
    });
    watch(kMoviePlaybackDidFinishNotification, [](const Notification& n) {
      const auto* reason = n.value<MovieFinishReason>("reason");
      return std::string(reason && *reason == MovieFinishReason::playbackError ? "finish error" : "finish ended");
    });
    watch(kMovieWillEnterFullscreenNotification, [](const Notification&) { return std::string("will enter"); });
    watch(kMovieDidEnterFullscreenNotification, [](const Notification&) { return std::string("did enter"); });
    watch(kMovieWillExitFullscreenNotification, [](const Notification&) { return std::string("will exit"); });
    watch(kMovieDidExitFullscreenNotification, [](const Notification&) { return std::string("did exit"); });
  }
  ~PlayerTrace() {
    // Needed because every observer captures this; a notification after destruction would write to
    // freed memory.
    for (ObserverId id : ids_) NotificationCenter::defaultCenter().removeObserver(id);
  }

  // The events since the last call.
  std::vector<std::string> take() { return std::exchange(events_, {}); }

 private:
  template <class Describe>
  void watch(const char* name, Describe describe) {
    // Keeps the id so the destructor can remove exactly these observers.
    ids_.push_back(NotificationCenter::defaultCenter().addObserver(
        name, &player_, [this, describe](const Notification& n) { events_.push_back(describe(n)); }));
  }

  // Borrowed: the trace must be destroyed before the player it reads.
  const MoviePlayerController& player_;
  std::vector<ObserverId> ids_;
  std::vector<std::string> events_;
};

class MoviePlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    driver.launch([this] { return app = std::make_shared<OneScreenApp>(); });
    // Every test can use this 6-second movie; other replies are scripted per test.
    driver.server().reply("/media/six.mp4",
                          ScriptedReply::text(samplemovies::movieBytes({.lengthMs = 6000}), "video/mp4"));
  }

  // A player of `path` on the server, its view filling the screen.
  std::shared_ptr<MoviePlayerController> playerOf(const std::string& path) {
    auto player = MoviePlayerController::make(driver.server().baseURL() + path);
    player->view()->setFrame(app->screen->view()->bounds());
    app->screen->view()->addSubview(player->view());
    // Replaces any earlier trace, whose observers go with it.
    trace = std::make_unique<PlayerTrace>(*player);
    return player;
  }

  void waitUntilOpened(const MoviePlayerController& player) {
    // Also returns when opening fails, since loading ends either way.
    ASSERT_TRUE(driver.runUntil([&] { return !player.isLoading(); }));
  }

  Driver driver;
  std::shared_ptr<OneScreenApp> app;
  std::unique_ptr<PlayerTrace> trace;
};

TEST_F(MoviePlayerTest, PlaysForTheMoviesLengthThenStopsAtTheEndAndFinishes) {
  auto player = playerOf("media/six.mp4");
  // With autoplay off, only the explicit play starts the movie once it is open.
  player->setShouldAutoplay(false);
  player->prepareToPlay();
  player->play();
  EXPECT_EQ(driver.player()->state, "loading");
  // Play before the bytes arrive is remembered but posts nothing.
  EXPECT_TRUE(trace->take().empty());  // nothing plays before the movie is there
  waitUntilOpened(*player);
  EXPECT_EQ(trace->take(), (std::vector<std::string>{"playable", "state playing at 0"}));
  EXPECT_EQ(player->duration(), 6000);

  // One millisecond short of the length leaves it still playing, with no events.
  driver.advance(5999);
  auto reading = driver.player();
  ASSERT_TRUE(reading);
  EXPECT_EQ(reading->state, "playing");
  EXPECT_EQ(reading->position, 5999);
  EXPECT_EQ(reading->length, 6000);
  EXPECT_TRUE(trace->take().empty());
  // The pause label shows while playing; the play label replaces it once stopped.
  EXPECT_TRUE(driver.shows("暂停"));

  driver.advance(1);
  // At exactly the length the state turns stopped at 6000, and only then does the finish arrive.
  EXPECT_EQ(trace->take(), (std::vector<std::string>{"state stopped at 6000", "finish ended"}));
  EXPECT_EQ(driver.player()->state, "stopped");
  EXPECT_TRUE(driver.shows("播放"));
  EXPECT_EQ(driver.server().requestsTo("/media/six.mp4").size(), 1u);

  // Played again after the end: from the start, without opening the address again.
  driver.tap("播放");
  // Playing after the end restarts at 0 from what is already loaded, so the address is not
  // requested again.
  EXPECT_EQ(trace->take(), (std::vector<std::string>{"state playing at 0"}));
  driver.advance(6000);
  EXPECT_EQ(trace->take(), (std::vector<std::string>{"state stopped at 6000", "finish ended"}));
  EXPECT_EQ(driver.server().requestsTo("/media/six.mp4").size(), 1u);
}

TEST_F(MoviePlayerTest, PauseKeepsThePositionAndTheClockOutUntilResumed) {
  auto player = playerOf("media/six.mp4");
  player->play();
  waitUntilOpened(*player);
  trace->take();
  driver.advance(2000);
  driver.tap("暂停");
  EXPECT_EQ(trace->take(), (std::vector<std::string>{"state paused at 2000"}));
  // The virtual clock runs on, but a paused position does not move.
  driver.advance(60000);  // a paused movie never ends
  EXPECT_TRUE(trace->take().empty());
  EXPECT_EQ(driver.player()->position, 2000);

  driver.tap("播放");
  EXPECT_EQ(trace->take(), (std::vector<std::string>{"state playing at 2000"}));
  // Resumed at 2000, the movie has 4000 ms left, so the end comes at 3999 + 1.
  driver.advance(3999);
  EXPECT_TRUE(trace->take().empty());
  driver.advance(1);
  EXPECT_EQ(trace->take(), (std::vector<std::string>{"state stopped at 6000", "finish ended"}));
}

TEST_F(MoviePlayerTest, StopGoesBackToTheStartWithoutFinishing) {
  auto player = playerOf("media/six.mp4");
  player->play();
  waitUntilOpened(*player);
  trace->take();
  driver.advance(1500);
  // Stop sets the position back to 0 and, unlike reaching the end, posts no finish.
  player->stop();
  EXPECT_EQ(trace->take(), (std::vector<std::string>{"state stopped at 0"}));
  driver.advance(60000);
  EXPECT_TRUE(trace->take().empty());
  player->play();
  driver.advance(6000);
  EXPECT_EQ(trace->take(), (std::vector<std::string>{"state playing at 0", "state stopped at 6000", "finish ended"}));
}

TEST_F(MoviePlayerTest, StoppedWhileOpeningItDoesNotStartByItself) {
  auto player = playerOf("media/six.mp4");
  player->prepareToPlay();
  player->play();
  // Stopping while still loading cancels the pending play; opening then posts only the load state.
  player->stop();
  waitUntilOpened(*player);
  EXPECT_EQ(trace->take(), (std::vector<std::string>{"playable"}));
  EXPECT_EQ(player->playbackState(), PlaybackState::stopped);
}

TEST_F(MoviePlayerTest, PreparedItStartsByItselfOnlyWhenItShouldAutoplay) {
  for (bool autoplay : {true, false}) {
    SCOPED_TRACE(autoplay ? "autoplay" : "no autoplay");
    auto player = playerOf("media/six.mp4");
    player->setShouldAutoplay(autoplay);
    player->prepareToPlay();
    waitUntilOpened(*player);
    EXPECT_EQ(player->playbackState(), autoplay ? PlaybackState::playing : PlaybackState::stopped);
    // Detaches this view so the next iteration's player has the screen alone.
    player->view()->removeFromSuperview();
  }
}

TEST_F(MoviePlayerTest, AnAddressThatGivesNoMovieFinishesWithAnErrorAndStaysStopped) {
  driver.server().reply("/media/page.mp4", ScriptedReply::text("<html>moved</html>", "text/html"));
  driver.server().reply("/media/cut.mp4", ScriptedReply::dropped());
  const std::string missingFile = "file://" + (driver.documentsPath() / "none.mov").string();
  // A path with no scripted reply, an HTML page, a dropped connection and a missing local file.
  for (const std::string& address : {driver.server().baseURL() + "media/none.mp4",
                                    driver.server().baseURL() + "media/page.mp4",
                                    driver.server().baseURL() + "media/cut.mp4", missingFile}) {
    SCOPED_TRACE(address);
    auto player = MoviePlayerController::make(address);
    // A trace of its own, since this player is not made through playerOf.
    PlayerTrace errors(*player);
    player->play();
    waitUntilOpened(*player);
    EXPECT_EQ(errors.take(), (std::vector<std::string>{"finish error"}));
    EXPECT_EQ(player->playbackState(), PlaybackState::stopped);
    EXPECT_EQ(player->duration(), std::nullopt);
    EXPECT_TRUE(player->loadError());
    // A failed player keeps no timer running, so nothing more is posted later.
    driver.advance(10000);
    EXPECT_TRUE(errors.take().empty());
  }
}

TEST_F(MoviePlayerTest, ALengthNoMovieHasIsAFailedLoad) {
  struct Case {
    const char* what;
    samplemovies::MovieShape shape;
    bool plays;
  };
  // Lengths up to one day play and longer ones are refused, including the largest a long header
  // can state at a scale of 1.
  const Case cases[] = {
      {"a day", {.lengthMs = 86400000, .timeScale = 1000}, true},
      {"a day and a millisecond", {.lengthMs = 86400001, .timeScale = 1000}, false},
      {"the longest a header can say", {.lengthMs = 9223372036854774000, .timeScale = 1, .longHeader = true}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    driver.server().reply("/media/long.mp4", ScriptedReply::text(samplemovies::movieBytes(c.shape), "video/mp4"));
    auto player = playerOf("media/long.mp4");
    player->play();
    waitUntilOpened(*player);
    if (!c.plays) {
      EXPECT_EQ(trace->take(), (std::vector<std::string>{"finish error"}));
      EXPECT_EQ(player->duration(), std::nullopt);
      ASSERT_TRUE(player->loadError());
      EXPECT_NE(player->loadError()->find("gives a length no movie has"), std::string::npos);
      EXPECT_EQ(driver.player()->state, "stopped");
      // A refused length leaves no end-of-movie timer scheduled.
      EXPECT_EQ(RunLoop::main().pendingOneShotTimers(), 0u);
    } else {
      EXPECT_EQ(trace->take(), (std::vector<std::string>{"playable", "state playing at 0"}));
      driver.advance(86399999);
      EXPECT_EQ(driver.player()->position, 86399999);
      driver.advance(1);
      EXPECT_EQ(trace->take(), (std::vector<std::string>{"state stopped at 86400000", "finish ended"}));
    }
    player->view()->removeFromSuperview();
  }
}

TEST_F(MoviePlayerTest, PlaysAMovieFileFromDisk) {
  const auto path = driver.documentsPath() / "clip.mov";
  std::ofstream(path, std::ios::binary) << samplemovies::movieBytes({.lengthMs = 2500, .brand = "qt  "});
  // A file URL and a bare path both open the same file.
  for (const std::string& address : {"file://" + path.string(), path.string()}) {
    SCOPED_TRACE(address);
    auto player = MoviePlayerController::make(address);
    player->play();
    waitUntilOpened(*player);
    EXPECT_EQ(player->playbackState(), PlaybackState::playing);
    driver.advance(2500);
    EXPECT_EQ(player->playbackState(), PlaybackState::stopped);
    EXPECT_EQ(player->currentPlaybackTime(), 2500);
  }
}

TEST_F(MoviePlayerTest, FullScreenPostsWillThenDidOnceEvenWhenAnObserverAsksAgain) {
  auto player = playerOf("media/six.mp4");
  // As a screen that follows the player's full screen does.
  auto again = NotificationCenter::defaultCenter().addObserver(
      kMovieWillEnterFullscreenNotification, player.get(), [&](const Notification&) { player->setFullscreen(true); });
  auto back = NotificationCenter::defaultCenter().addObserver(
      kMovieWillExitFullscreenNotification, player.get(), [&](const Notification&) { player->setFullscreen(false); });
  driver.tap("全屏");
  EXPECT_EQ(trace->take(), (std::vector<std::string>{"will enter", "did enter"}));
  EXPECT_TRUE(driver.player()->fullscreen);
  player->setFullscreen(true);
  // Asking for full screen while already in it posts nothing.
  EXPECT_TRUE(trace->take().empty());
  driver.tap("退出全屏");
  EXPECT_EQ(trace->take(), (std::vector<std::string>{"will exit", "did exit"}));
  EXPECT_FALSE(driver.player()->fullscreen);
  NotificationCenter::defaultCenter().removeObserver(again);
  NotificationCenter::defaultCenter().removeObserver(back);
}

TEST_F(MoviePlayerTest, TheControlsFollowTheControlStyle) {
  auto player = playerOf("media/six.mp4");
  player->setControlStyle(MovieControlStyle::none);
  // Style none hides both the play control and the full-screen label; style fullscreen brings them
  // back.
  EXPECT_FALSE(driver.exists(reader::Locator::withTestId("player.play")));
  EXPECT_FALSE(driver.shows("全屏"));
  player->setControlStyle(MovieControlStyle::fullscreen);
  EXPECT_TRUE(driver.exists(reader::Locator::withTestId("player.play")));
  EXPECT_TRUE(driver.shows("全屏"));
}

TEST_F(MoviePlayerTest, APlayerThatGoesWhilePlayingLeavesNoTimerAndNoFetch) {
  auto player = playerOf("media/six.mp4");
  player->play();
  waitUntilOpened(*player);
  ASSERT_EQ(player->playbackState(), PlaybackState::playing);
  player->view()->removeFromSuperview();
  // The trace goes first so its observers are removed while the player it borrows still exists.
  trace.reset();
  player.reset();
  // The driver's end checks that no timer is left.

  driver.server().reply("/media/slow.mp4", ScriptedReply::text(samplemovies::movieBytes({.lengthMs = 1000}),
                                                               "video/mp4").after(200ms));
  auto opening = MoviePlayerController::make(driver.server().baseURL() + "media/slow.mp4");
  opening->play();
  // Two requests in all: the first player's movie and now the slow one, which is still pending.
  ASSERT_TRUE(driver.server().waitForRequests(2));
  // Dropped before its delayed reply arrives; settling must then deliver nothing to it.
  opening.reset();
  driver.settle();
}

}  // namespace
}  // namespace platform::testing
