#pragma once
// Sample stories' audio, made here rather than taken from anywhere: MPEG-1 Layer III frames
// of silence at a constant 128 kbit/s, 48 kHz, mono. Each frame is 384 bytes and lasts 24 ms,
// so a second takes 16,000 bytes and the length of a file tells its playing time.

#include <cstddef>
#include <string>

namespace samplemedia {

inline constexpr std::size_t kSilentFrameBytes = 384;
inline constexpr std::size_t kSilentBytesPerSecond = 16000;

// Whole frames covering `seconds` (rounded up to the next frame).
std::string silentMpegAudio(double seconds);

}  // namespace samplemedia
