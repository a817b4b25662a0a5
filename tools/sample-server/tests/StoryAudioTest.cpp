// The sample stories' audio over real HTTP: announced, paced, and MPEG audio of the
// story's length.

#include <gtest/gtest.h>

#include "RunningSampleServer.h"
#include "SilentAudio.h"
#include "media/MpegAudio.h"

namespace sampleserver {
namespace {

using StoryAudioTest = RunningSampleServer;

TEST_F(StoryAudioTest, AStoryIsMpegAudioOfItsLengthAndOthersAreNotFound) {
  struct Case {
    const char* path;
    double seconds;
  } cases[] = {{"/media/stories/xiaoxingxing.mp3", 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const auto result = client_.Get(c.path);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(result->get_header_value("Content-Type"), "audio/mpeg");
    EXPECT_EQ(result->get_header_value("Content-Length"), std::to_string(result->body.size()));
    // An offset of 0 means the body starts with an MPEG audio frame, with nothing before it.
    const auto start = platform::findMpegAudio(result->body);
    ASSERT_TRUE(start);
    EXPECT_EQ(start->offset, 0u);
    EXPECT_EQ(start->firstFrame.frameBytes, samplemedia::kSilentFrameBytes);
    // The duration is bits over bitrate, e.g. 8 s times the first frame's bits per second in
    // bytes; the tolerance is 0.024 s.
    const double seconds = static_cast<double>(result->body.size() * 8) / start->firstFrame.bitsPerSecond;
    EXPECT_NEAR(seconds, c.seconds, 0.024);
  }
  // Both an unknown story and a path climbing out of the stories directory answer 404.
  for (const char* path : {"/media/stories/nothing.mp3", "/media/stories/../users.json"}) {
    const auto result = client_.Get(path);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 404) << path;
  }
}

}  // namespace
}  // namespace sampleserver
