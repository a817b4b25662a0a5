// The story player bar against a server that sends a story slowly and stops half way:
// it starts playing only past 153,600 bytes, estimates the total from the announced
// length, moves its clock on the virtual clock, takes the player's own length at the
// end, plays a short story once it is whole, and wraps around its list. A download cut
// off leaves the bar as it was, playing on what came; one that goes on past any story's
// size is given up and said on the bar; the bar's clock, download and player end with
// its screen.
#include <gtest/gtest.h>

#include <cmath>

#include "MediaKit.h"
#include "SilentAudio.h"
#include "core/DebugLog.h"
#include "expert/BabyReadingViewController.h"
#include "expert/StoryBarScreen.h"

namespace mediatest {
namespace {

using apptest::AppHarness;
using platform::ScriptedReply;
using platform::reader::Locator;

const std::string kFirstStory = "/media/stories/xiaoxiong-shengri.mp3";  // 95 s

// Whole frames: 95 s of them make 1,520,256 bytes, 95.016 s.
const double kFirstSeconds =
    static_cast<double>(samplemedia::silentMpegAudio(95).size()) / samplemedia::kSilentBytesPerSecond;

ScriptedReply story(double seconds) { return ScriptedReply::text(samplemedia::silentMpegAudio(seconds), "audio/mpeg"); }

struct Listening {
  // The first story answered with `reply`, before the bar asks for it.
  explicit Listening(const ScriptedReply& reply) {
    launchWithMovie(app);
    app.server().reply(kFirstStory, reply);
    screen = push(app, std::make_shared<StoryBarScreen>());
    bar = screen->bar;
    EXPECT_TRUE(app.server().waitForRequestsTo(kFirstStory, 1));
  }
  // A story still playing at the end has its end on the clock.
  ~Listening() { app.allowPendingTimers(); }

  void waitForBytes(std::size_t count) {
    ASSERT_TRUE(app.runUntil([&] { return bar->allData && bar->allData->size() >= count; }));
  }
  void waitForTheEnd() {
    ASSERT_TRUE(app.runUntil([&] { return !bar->conn; }));
  }
  std::string elapsed() { return bar->durLabel.lock()->text(); }
  std::string total() { return bar->endLabel.lock()->text(); }
  bool playing() { return bar->playBtn.lock()->isSelected(); }
  platform::Slider& slider() { return *bar->mySlider.lock(); }

  AppHarness app;
  std::shared_ptr<StoryBarScreen> screen;
  std::shared_ptr<AudioMaxTableViewCell_zq> bar;
};

TEST(StoryBar, StartsPlayingOnlyPast153600Bytes) {
  const struct {
    std::size_t held;
    bool plays;
  } cases[] = {{153600, false}, {153601, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.held);
    Listening l(story(95).heldAfter(c.held));
    l.waitForBytes(c.held);
    // Whatever came has been looked at: one more turn of the loop changes nothing.
    l.app.settle();
    EXPECT_EQ(static_cast<bool>(l.bar->player), c.plays);
    EXPECT_EQ(l.playing(), c.plays);
    l.app.server().releaseHeldReplies();
    l.waitForTheEnd();
  }
}

TEST(StoryBar, WaitsForMoreThan153600BytesThenPlaysOnTheEstimateUntilTheWholeStoryIsIn) {
  platform::LogCapture log;
  Listening l(story(95).heldAfter(153600));
  EXPECT_TRUE(l.app.shows("小熊的生日"));
  l.waitForBytes(153600);
  EXPECT_FALSE(l.bar->player);
  EXPECT_FALSE(l.playing());
  EXPECT_EQ(l.total(), "0:00");
  EXPECT_EQ(l.bar->fileLength, static_cast<std::int32_t>(samplemedia::silentMpegAudio(95).size()));

  l.app.server().releaseHeldReplies();
  l.waitForTheEnd();
  ASSERT_TRUE(l.bar->player);
  EXPECT_TRUE(l.playing());
  EXPECT_EQ(l.total(), "01:35");
  EXPECT_DOUBLE_EQ(l.slider().maximumValue(), kFirstSeconds);
  EXPECT_TRUE(log.contains("开始播放"));
  EXPECT_TRUE(log.contains("下载完成95.016000"));
}

TEST(StoryBar, TheEstimateComesFromTheAnnouncedLengthAndTheClockMovesTenTimesASecond) {
  Listening l(story(95).heldAfter(200000));
  l.waitForBytes(200000);
  ASSERT_TRUE(l.bar->player);
  EXPECT_TRUE(l.playing());
  // 12.5 s of audio have come of the 1,520,256 bytes announced.
  EXPECT_LT(l.bar->player->duration(), 13);
  EXPECT_FLOAT_EQ(l.bar->allTime, static_cast<float>(kFirstSeconds));
  EXPECT_EQ(l.total(), "1:35");
  EXPECT_FLOAT_EQ(static_cast<float>(l.slider().maximumValue()), static_cast<float>(kFirstSeconds));

  l.app.advance(900);
  EXPECT_EQ(l.elapsed(), "0:00");
  EXPECT_NEAR(l.slider().value(), 0.9, 1e-9);
  l.app.advance(11100);
  EXPECT_EQ(l.elapsed(), "0:12");

  l.app.server().releaseHeldReplies();
  l.waitForTheEnd();
  EXPECT_EQ(l.total(), "01:35");
  l.app.advance(49000);
  EXPECT_EQ(l.elapsed(), "1:01");
  EXPECT_TRUE(l.app.shows("1:01"));
  EXPECT_TRUE(l.app.shows("61 of 0–95"));
}

TEST(StoryBar, WithoutAnAnnouncedLengthTheTotalReadsNoughtUntilTheEnd) {
  Listening l(story(95).inChunks().heldAfter(200000));
  l.waitForBytes(200000);
  EXPECT_EQ(l.bar->fileLength, 0);
  ASSERT_TRUE(l.bar->player);
  EXPECT_EQ(l.total(), "0:00");
  EXPECT_EQ(l.slider().maximumValue(), 0);
  l.app.advance(2000);
  EXPECT_EQ(l.elapsed(), "0:02");
  EXPECT_EQ(l.slider().value(), 0);  // held at the maximum

  l.app.server().releaseHeldReplies();
  l.waitForTheEnd();
  EXPECT_EQ(l.total(), "01:35");
  EXPECT_DOUBLE_EQ(l.slider().maximumValue(), kFirstSeconds);
}

TEST(StoryBar, AStoryTooShortToStartWhileLoadingPlaysOnceItIsWhole) {
  const std::string shortStory = "/media/stories/xiaoxingxing.mp3";
  Listening l(story(95));
  l.app.server().reply(shortStory, story(8));
  const auto stories = BabyReadingViewController::sampleStories();
  l.bar->playMusic(stories.back(), 4);
  ASSERT_TRUE(l.app.runUntil([&] { return !l.bar->conn; }));
  ASSERT_LE(l.bar->allData->size(), 153600u);
  ASSERT_TRUE(l.bar->player);
  EXPECT_TRUE(l.playing());
  EXPECT_EQ(l.total(), "00:08");
  l.app.advance(3000);
  EXPECT_EQ(l.elapsed(), "0:03");
}

// A bar that has given up shows its times at nought, holds nothing and plays nothing.
void expectGivenUp(Listening& l, const std::string& title) {
  EXPECT_TRUE(l.app.shows(title));
  EXPECT_EQ(l.total(), "0:00");
  EXPECT_EQ(l.elapsed(), "0:00");
  EXPECT_EQ(l.slider().maximumValue(), 0);
  EXPECT_EQ(l.slider().value(), 0);
  EXPECT_FALSE(l.playing());
  EXPECT_FALSE(l.bar->allData);
  EXPECT_FALSE(l.bar->player);
  EXPECT_FALSE(l.bar->conn);
  EXPECT_FALSE(l.bar->timer);
  EXPECT_EQ(l.app.topScreen(), l.screen);
  EXPECT_FALSE(l.app.hud());
  EXPECT_FALSE(l.app.alert());
  l.app.advance(2000);
  EXPECT_EQ(l.elapsed(), "0:00");
}

TEST(StoryBar, ADownloadCutOffHalfWayLeavesTheBarAsItWasAndAStoryPlayingPlaysOnWhatCame) {
  const struct {
    std::size_t cutAt;
    bool plays;
    const char* total;  // the estimate from the announced 1,520,256 bytes, or none yet
  } cases[] = {{100000, false, "0:00"}, {200000, true, "1:35"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cutAt);
    Listening l(story(95));
    l.waitForTheEnd();
    l.app.server().reply("/cut.mp3", story(95).heldAfter(c.cutAt));
    TRMusicShare cut;
    cut.musicName = "断了的故事";
    cut.musicPath = l.app.server().baseURL() + "cut.mp3";
    l.bar->playMusic(cut, 1);
    l.waitForBytes(c.cutAt);
    l.app.server().cutHeldReplies();  // the server goes away mid-story
    l.waitForTheEnd();

    EXPECT_TRUE(l.app.shows("断了的故事"));
    EXPECT_FALSE(l.app.shows("断了的故事："));
    EXPECT_EQ(l.playing(), c.plays);
    EXPECT_EQ(static_cast<bool>(l.bar->player), c.plays);
    EXPECT_EQ(l.total(), c.total);
    ASSERT_TRUE(l.bar->allData);
    EXPECT_EQ(l.bar->allData->size(), c.cutAt);
    EXPECT_FALSE(l.app.hud());
    EXPECT_FALSE(l.app.alert());
    // 12.5 s came of the 200,000 bytes: the clock goes on through them.
    l.app.advance(3000);
    EXPECT_EQ(l.elapsed(), c.plays ? "0:03" : "0:00");
    EXPECT_EQ(l.bar->allData->size(), c.cutAt);
    if (c.plays) {
      EXPECT_TRUE(l.bar->player->isPlaying());
      l.app.advance(9000);
      EXPECT_EQ(l.elapsed(), "0:12");
    }
  }
}

TEST(StoryBar, AStoryThatWouldPass32MiBIsGivenUpThereAndSaysSo) {
  // No announced length, and more than the bar takes: a stream without end, as far as it knows.
  Listening l(story(2200).inChunks().heldAfter(33554432));
  l.waitForBytes(1);
  const char* firstByte = l.bar->allData->data();
  l.waitForBytes(33554432);
  // The bytes never moved as they grew: a buffer that doubled would hold two copies at once.
  EXPECT_EQ(l.bar->allData->data(), firstByte);
  EXPECT_TRUE(l.playing());
  EXPECT_TRUE(l.app.shows("小熊的生日"));
  l.app.server().releaseHeldReplies();
  ASSERT_TRUE(l.app.runUntil([&] { return !l.bar->allData; }));
  expectGivenUp(l, "小熊的生日：太长，已停止");
  // The next story starts afresh.
  l.app.tap(Locator::withTestId("next"));
  EXPECT_TRUE(l.app.shows("月亮船"));
  EXPECT_TRUE(l.app.server().waitForRequestsTo("/media/stories/yueliang-chuan.mp3", 1));
}

TEST(StoryBar, AVariableRateStoryIsTimedByItsFrames) {
  // A first frame at 32 kbit/s (96 bytes), then 2,000 at 128 kbit/s: 48 s, where the
  // first frame's rate stretched over the whole would make 192 s.
  std::string slowFrame = "\xFF\xFB\x14\xC4";
  slowFrame.resize(96, '\0');
  const std::string bytes = slowFrame + samplemedia::silentMpegAudio(48);
  ASSERT_EQ(bytes.size(), 768096u);
  // Playing starts at the 153,601st byte: the estimate is made there.
  Listening l(ScriptedReply::text(bytes, "audio/mpeg").heldAfter(153601));
  l.waitForBytes(153601);
  ASSERT_TRUE(l.bar->player);
  // 400 whole frames (9.6 s) and 289 bytes of the next, scaled up to the 768,096 announced.
  EXPECT_FLOAT_EQ(l.bar->allTime, static_cast<float>((9.6 + 0.024 * 289 / 384) * 768096 / 153601));
  EXPECT_EQ(l.total(), "0:48");
  l.app.server().releaseHeldReplies();
  l.waitForTheEnd();
  EXPECT_EQ(l.total(), "00:48");
  EXPECT_NEAR(l.slider().maximumValue(), 48.024, 1e-9);
  l.app.advance(47000);
  EXPECT_EQ(l.elapsed(), "0:47");
  EXPECT_TRUE(l.bar->player->isPlaying());
  l.app.advance(1100);
  EXPECT_FALSE(l.bar->player->isPlaying());
}

TEST(StoryBar, AnAddressThatGivesNoAudioPlaysNothing) {
  platform::LogCapture log;
  Listening l(ScriptedReply::text("<html>" + std::string(200000, ' ') + "</html>", "text/html").heldAfter(180000));
  l.waitForBytes(180000);
  EXPECT_FALSE(l.bar->player);
  EXPECT_FALSE(l.bar->timer);
  l.app.server().releaseHeldReplies();
  l.waitForTheEnd();
  EXPECT_FALSE(l.bar->player);
  EXPECT_FALSE(l.playing());
  EXPECT_EQ(l.total(), "00:00");
  l.app.tap(Locator::withTestId("playBtn"));
  EXPECT_FALSE(l.playing());

  TRMusicShare nowhere;
  nowhere.musicName = "没有地址的故事";
  l.bar->playMusic(nowhere, 2);
  EXPECT_TRUE(log.contains("链接创建失败"));
  EXPECT_TRUE(l.app.shows("没有地址的故事"));
  EXPECT_EQ(l.total(), "0:00");
  EXPECT_FALSE(l.bar->conn);
}

TEST(StoryBar, PlayAndPauseDoNothingBeforePlayingAndThenStopAndResumeTheClock) {
  Listening l(story(95).heldAfter(100000));
  l.waitForBytes(100000);
  l.app.tap(Locator::withTestId("playBtn"));
  EXPECT_FALSE(l.playing());
  EXPECT_FALSE(l.bar->player);

  l.app.server().releaseHeldReplies();
  l.waitForTheEnd();
  l.app.advance(2000);
  l.app.tap(Locator::withTestId("playBtn"));
  EXPECT_FALSE(l.playing());
  EXPECT_FALSE(l.bar->player->isPlaying());
  l.app.advance(5000);
  EXPECT_EQ(l.elapsed(), "0:02");
  l.app.tap(Locator::withTestId("playBtn"));
  EXPECT_TRUE(l.playing());
  l.app.advance(1000);
  EXPECT_EQ(l.elapsed(), "0:03");
}

TEST(StoryBar, NextAndPreviousWrapAroundTheListAndTellTheScreen) {
  struct Case {
    int from;
    const char* button;
    int to;
    const char* title;
    const char* path;
  };
  const Case cases[] = {
      {4, "next", 0, "小熊的生日", "/media/stories/xiaoxiong-shengri.mp3"},
      {0, "top", 4, "小星星", "/media/stories/xiaoxingxing.mp3"},
      {1, "top", 0, "小熊的生日", "/media/stories/xiaoxiong-shengri.mp3"},
      {2, "next", 3, "晚安，小兔", "/media/stories/wanan-xiaotu.mp3"},
  };
  Listening l(story(95));
  l.app.server().setDefaultReply(story(95));
  const auto stories = BabyReadingViewController::sampleStories();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " from " + std::to_string(c.from));
    l.bar->playMusic(stories[static_cast<std::size_t>(c.from)], c.from);
    const std::size_t asked = l.app.server().requestsTo(c.path).size();
    l.screen->currentStory = -1;
    l.app.tap(Locator::withTestId(c.button));
    EXPECT_EQ(l.screen->currentStory, c.to);
    EXPECT_EQ(l.bar->musicTag, c.to);
    EXPECT_TRUE(l.app.shows(c.title));
    EXPECT_EQ(l.total(), "0:00");
    EXPECT_TRUE(l.app.server().waitForRequestsTo(c.path, asked + 1));
  }

  // An empty list goes nowhere and tells nobody.
  l.bar->setMusicsAll({});
  l.screen->currentStory = -1;
  l.app.tap(Locator::withTestId("next"));
  l.app.tap(Locator::withTestId("top"));
  EXPECT_EQ(l.screen->currentStory, -1);
}

TEST(StoryBar, TimesShowWholeMinutesAndTwoDigitSeconds) {
  struct Case {
    double seconds;
    const char* clock;
    const char* length;
  };
  const Case cases[] = {
      {0, "0:00", "00:00"},       {9.99, "0:09", "00:09"},     {61, "1:01", "01:01"},
      {70, "1:10", "01:10"},      {95.04, "1:35", "01:35"},    {600, "10:00", "10:00"},
      {6000, "100:00", "100:00"}, {-3, "0:00", "00:00"},       {NAN, "0:00", "00:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(AudioMaxTableViewCell_zq::clockText(c.seconds), c.clock);
    EXPECT_EQ(AudioMaxTableViewCell_zq::lengthText(c.seconds), c.length);
  }
}

TEST(StoryBar, LeavingTheScreenEndsTheClockTheDownloadAndThePlayer) {
  Listening l(story(95).heldAfter(200000));
  l.waitForBytes(200000);
  auto clock = l.bar->timer;
  ASSERT_TRUE(clock && clock->isValid());
  l.app.tapLeftBarItem();
  EXPECT_TRUE(apptest::showsClassHub(l.app));
  EXPECT_FALSE(clock->isValid());
  EXPECT_FALSE(l.bar->conn);
  EXPECT_FALSE(l.bar->player);
  EXPECT_EQ(platform::RunLoop::main().pendingOneShotTimers(), 0u);
  l.app.server().releaseHeldReplies();
  EXPECT_FALSE(l.app.runUntil([&] { return l.bar->allData->size() > 200000; }, 300));
}

TEST(StoryBar, ABarThatGoesAwayLeavesNoClockBehind) {
  Listening l(story(95));
  auto screen = std::make_shared<StoryBarScreen>();
  screen->view();  // loaded, never shown
  ASSERT_TRUE(l.app.runUntil([&] { return screen->bar->player != nullptr; }));
  const std::shared_ptr<platform::Timer> clock = screen->bar->timer;
  ASSERT_TRUE(clock->isValid());
  screen.reset();
  EXPECT_FALSE(clock->isValid());
}

}  // namespace
}  // namespace mediatest
