// The audio player over MPEG audio that may still be arriving, on the virtual clock; the
// frame reader that tells audio from other bytes.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/RunLoop.h"
#include "media/AudioPlayer.h"
#include "media/MpegAudio.h"

namespace platform {
namespace {

// Frames of `header` (four bytes) padded with zeros to `frameBytes`.
std::string frames(std::size_t count, std::string header, std::size_t frameBytes) {
  // Each copy of the header is zero-filled up to frameBytes, so frame starts fall at multiples of
  // frameBytes.
  std::string bytes;
  for (std::size_t i = 0; i < count; ++i) {
    std::string frame = header;
    frame.resize(frameBytes, '\0');
    bytes += frame;
  }
  return bytes;
}

// 128 kbit/s, 48 kHz, MPEG-1 Layer III: 384 bytes a frame, 16,000 bytes a second.
const std::string kLayer3 = "\xFF\xFB\x94\xC4";

TEST(MpegAudioTest, FrameHeadersGiveRateAndLength) {
  struct Case {
    const char* what;
    std::string header;
    int bits;
    int samples;
    std::size_t frameBytes;
  } cases[] = {
      {"MPEG-1 layer III 128k 48k", kLayer3, 128000, 48000, 384},
      {"MPEG-1 layer III 128k 44.1k padded", "\xFF\xFB\x92\x44", 128000, 44100, 418},
      {"MPEG-2 layer III 64k 22.05k", "\xFF\xF3\x80\xC4", 64000, 22050, 208},
      {"MPEG-1 layer II 192k 48k", "\xFF\xFD\xA4\xC4", 192000, 48000, 576},
      {"MPEG-1 layer I 32k 32k", "\xFF\xFF\x18\xC4", 32000, 32000, 48},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The header is read from its four bytes alone; no following frame is needed to get the bit
    // rate, the sample rate and the frame length.
    const auto header = readMpegFrameHeader(c.header);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->bitsPerSecond, c.bits);
    EXPECT_EQ(header->samplesPerSecond, c.samples);
    EXPECT_EQ(header->frameBytes, c.frameBytes);
  }
}

TEST(MpegAudioTest, OnlyAudioIsFound) {
  // Ten tag-header bytes plus ten bytes of body put the first frame at offset 20 in the case
  // behind a tag.
  const std::string id3 = std::string("ID3\x04\x00\x00\x00\x00\x00\x0A", 10) + std::string(10, 'x');
  struct Case {
    const char* what;
    std::string bytes;
    std::optional<std::size_t> offset;
  } cases[] = {
      {"frames", frames(3, kLayer3, 384), 0},
      {"behind a tag", id3 + frames(3, kLayer3, 384), 20},
      {"one frame so far", frames(1, kLayer3, 384) + "\xFF", 0},
      {"a header alone", kLayer3, 0},
      {"a chance header", kLayer3 + std::string(400, 'a'), std::nullopt},
      {"text", "<html>not audio</html>", std::nullopt},
      {"forbidden rate", frames(2, "\xFF\xFB\xF4\xC4", 384), std::nullopt},
      {"reserved version", frames(2, "\xFF\xEB\x94\xC4", 384), std::nullopt},
      {"empty", "", std::nullopt},
      {"a tag with nothing after", id3, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A header with nothing after it is accepted, but one followed by 400 bytes with no header
    // where the next frame should begin is refused, so a lone sync pattern inside other data is
    // not taken for audio.
    const auto start = findMpegAudio(c.bytes);
    ASSERT_EQ(start.has_value(), c.offset.has_value());
    if (start) {
      EXPECT_EQ(start->offset, *c.offset);
    }
  }
}

// 32 kbit/s, 48 kHz, MPEG-1 Layer III, mono: 96 bytes a frame.
const std::string kLayer3Slow = "\xFF\xFB\x14\xC4";

// A first frame that holds an encoder's summary at `at`.
std::string summaryFrame(const std::string& tag, std::size_t at) {
  // The tag overwrites bytes inside the zero padding of a single slow frame, at the offset the
  // caller names.
  std::string frame = frames(1, kLayer3Slow, 96);
  frame.replace(at, tag.size(), tag);
  return frame;
}

TEST(MpegAudioTest, EachFrameCountsForItsOwnTimeAndNothingElseCounts) {
  // 128 bytes starting with TAG and holding no frame header, placed after or between frames.
  const std::string junk = "TAG" + std::string(125, 'x');
  struct Case {
    const char* what;
    std::string bytes;
    double seconds;
  } cases[] = {
      {"a slow first frame, then 2,000 at 128 kbit/s", frames(1, kLayer3Slow, 96) + frames(2000, kLayer3, 384),
       48.024},
      {"an encoder's summary first", summaryFrame("Xing", 21) + frames(2000, kLayer3, 384), 48},
      {"a summary of constant rate first", summaryFrame("Info", 21) + frames(250, kLayer3, 384), 6},
      {"another encoder's summary first", summaryFrame("VBRI", 36) + frames(250, kLayer3, 384), 6},
      {"a summary tag later on is sound", frames(250, kLayer3, 384) + summaryFrame("Xing", 21), 6.024},
      {"a tag after the last frame", frames(250, kLayer3, 384) + junk, 6},
      {"damage between frames", frames(100, kLayer3, 384) + junk + frames(150, kLayer3, 384), 6},
      {"a frame of another sample rate", frames(100, kLayer3, 384) + frames(1, "\xFF\xFB\x90\xC4", 417) +
                                            frames(150, kLayer3, 384), 6},
      {"a frame still arriving counts for its share", frames(250, kLayer3, 384) + frames(1, kLayer3, 384).substr(0, 96),
       6.006},
      {"a header alone", kLayer3, 0.00025},
      {"MPEG-2 layer III: 576 samples a frame", frames(100, "\xFF\xF3\x80\xC4", 208), 100 * 576 / 22050.0},
      {"layer I: 384 samples a frame", frames(100, "\xFF\xFF\x18\xC4", 48), 100 * 384 / 32000.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each slow or 128 kbit/s Layer III frame lasts 0.024 s: 250 of them make 6 s, a summary first
    // frame adds nothing, the same summary tag later adds 0.024, and a frame cut to 96 of its 384
    // bytes adds a quarter, 0.006. A header alone is 4/384 of a frame, 0.00025 s.
    const auto start = findMpegAudio(c.bytes);
    ASSERT_TRUE(start);
    MpegFrameWalk whole(*start);
    whole.walk(c.bytes);
    EXPECT_NEAR(whole.seconds(), c.seconds, 1e-9);
    // The same bytes arriving a few at a time are timed alike.
    MpegFrameWalk arriving(*start);
    // Prefixes grow 7 bytes at a time, as in a download, and each walk is given the whole buffer
    // so far; the final full walk must land on the same time and frame count as a single pass, so
    // a frame first seen in part is not counted again once whole.
    for (std::size_t size = 0; size < c.bytes.size(); size += 7) arriving.walk(std::string_view(c.bytes).substr(0, size));
    arriving.walk(c.bytes);
    EXPECT_NEAR(arriving.seconds(), c.seconds, 1e-9);
    EXPECT_EQ(arriving.frames(), whole.frames());
  }
}

class AudioPlayerTest : public ::testing::Test {
 protected:
  // A fresh virtual clock for each test; advance takes milliseconds, as 2500 giving 2.5 s of play
  // below shows.
  void SetUp() override { RunLoop::main().reset(std::make_shared<VirtualClock>()); }
  void TearDown() override { RunLoop::main().reset(std::make_shared<VirtualClock>()); }
  RunLoop& loop() { return RunLoop::main(); }
};

TEST_F(AudioPlayerTest, PlaysForItsLengthPausesResumesAndEndsAtZero) {
  // 250 frames × 384 bytes = 96,000 bytes, at 16,000 bytes a second.
  auto bytes = std::make_shared<std::string>(frames(250, kLayer3, 384));  // 6 s
  auto player = AudioPlayer::over(bytes);
  ASSERT_TRUE(player);
  EXPECT_DOUBLE_EQ(player->duration(), 6.0);
  EXPECT_TRUE(player->play());
  loop().advance(2500);
  EXPECT_DOUBLE_EQ(player->currentTime(), 2.5);
  player->pause();
  // While paused, ten seconds of clock leave the position where it was.
  loop().advance(10000);
  EXPECT_FALSE(player->isPlaying());
  EXPECT_DOUBLE_EQ(player->currentTime(), 2.5);
  player->play();
  loop().advance(3400);
  EXPECT_TRUE(player->isPlaying());
  EXPECT_NEAR(player->currentTime(), 5.9, 1e-9);
  // The last 0.1 s reaches 6.0: play stops, the position returns to 0 and no one-shot timer is
  // left pending.
  loop().advance(100);
  EXPECT_FALSE(player->isPlaying());
  EXPECT_EQ(player->currentTime(), 0);
  EXPECT_EQ(loop().pendingOneShotTimers(), 0u);
}

TEST_F(AudioPlayerTest, GrowingBytesLengthenThePlayAndAStallEndsIt) {
  auto bytes = std::make_shared<std::string>(frames(125, kLayer3, 384));  // 3 s so far
  auto player = AudioPlayer::over(bytes);
  ASSERT_TRUE(player);
  player->play();
  loop().advance(2000);
  *bytes += frames(125, kLayer3, 384);  // 6 s now
  // The player reads the shared string, so bytes appended after play began lengthen the duration
  // at once.
  EXPECT_DOUBLE_EQ(player->duration(), 6.0);
  loop().advance(3000);
  EXPECT_TRUE(player->isPlaying());
  EXPECT_DOUBLE_EQ(player->currentTime(), 5.0);
  loop().advance(1000);  // the end of all that arrived
  EXPECT_FALSE(player->isPlaying());
}

TEST_F(AudioPlayerTest, AVariableRateIsTimedByItsFramesWhileItArrives) {
  // 96 + 2,000 × 384 bytes: 48.024 s, where the first frame's rate would make 192 s.
  const std::string all = frames(1, kLayer3Slow, 96) + frames(2000, kLayer3, 384);
  // Only the first 251 frames: one slow frame of 0.024 s and 250 fast ones making 6 s.
  auto bytes = std::make_shared<std::string>(all.substr(0, 96 + 250 * 384));
  auto player = AudioPlayer::over(bytes);
  ASSERT_TRUE(player);
  EXPECT_NEAR(player->duration(), 6.024, 1e-9);
  player->play();
  loop().advance(5000);
  bytes->append(all.substr(bytes->size()));
  EXPECT_NEAR(player->duration(), 48.024, 1e-9);
  loop().advance(43000);
  EXPECT_TRUE(player->isPlaying());
  // After 48 s of play it is still short of 48.024 s, so 100 ms more ends it.
  EXPECT_NEAR(player->currentTime(), 48, 1e-9);
  loop().advance(100);
  EXPECT_FALSE(player->isPlaying());
}

TEST_F(AudioPlayerTest, NothingToPlayAndAPlayerGoneMidPlay) {
  EXPECT_FALSE(AudioPlayer::over(std::make_shared<std::string>("not audio at all")));
  EXPECT_FALSE(AudioPlayer::over(nullptr));
  auto player = AudioPlayer::over(std::make_shared<std::string>(frames(50, kLayer3, 384)));
  ASSERT_TRUE(player);
  player->play();
  loop().advance(100);
  // Dropping the last reference mid-play must also cancel the player's timer.
  player.reset();
  EXPECT_EQ(loop().pendingOneShotTimers(), 0u);
  loop().advance(5000);  // nothing left to fire on a player that has gone
}

TEST_F(AudioPlayerTest, StopAndSeekingKeepThePositionInsideTheAudio) {
  auto player = AudioPlayer::over(std::make_shared<std::string>(frames(250, kLayer3, 384)));
  ASSERT_TRUE(player);
  // Seeks are clamped to the audio: below 0 gives 0, and past the end gives the 6 s duration.
  player->setCurrentTime(-3);
  EXPECT_EQ(player->currentTime(), 0);
  player->setCurrentTime(99);
  EXPECT_DOUBLE_EQ(player->currentTime(), 6.0);
  player->play();  // from the end: starts over
  loop().advance(1000);
  EXPECT_DOUBLE_EQ(player->currentTime(), 1.0);
  // stop, like reaching the end, returns the position to 0.
  player->stop();
  EXPECT_FALSE(player->isPlaying());
  EXPECT_EQ(player->currentTime(), 0);
}

}  // namespace
}  // namespace platform
