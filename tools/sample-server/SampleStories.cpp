#include "SampleStories.h"

#include <string_view>

#include "SilentAudio.h"

namespace sampleserver {
namespace {

struct Story {
  std::string_view path;
  double seconds;
};

// The last one is shorter than the 150 KiB a streaming player waits for before it starts.
constexpr Story kStories[] = {
    {"media/stories/xiaoxiong-shengri.mp3", 95}, {"media/stories/yueliang-chuan.mp3", 140},
    {"media/stories/sanzhi-xiaozhu.mp3", 180},   {"media/stories/wanan-xiaotu.mp3", 62},
    {"media/stories/xiaoxingxing.mp3", 8},
};

}  // namespace

std::optional<std::string> sampleStoryAudio(const std::string& path) {
  for (const Story& story : kStories) {
    if (story.path == path) return samplemedia::silentMpegAudio(story.seconds);
  }
  return std::nullopt;
}

}  // namespace sampleserver
