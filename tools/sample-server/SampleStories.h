#pragma once
// The sample stories' audio under "media/stories/": silent MPEG audio of each story's
// length, made when asked for, and sent at a modest pace so that a player can be seen to
// start before the download ends.

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

namespace sampleserver {

// The audio of "media/stories/<name>"; none for a name that is no story.
std::optional<std::string> sampleStoryAudio(const std::string& path);

// How fast a story goes out: this many bytes, then a pause.
inline constexpr std::size_t kStoryBytesPerStep = 32 * 1024;
inline constexpr std::chrono::milliseconds kStoryStepPause{100};

}  // namespace sampleserver
