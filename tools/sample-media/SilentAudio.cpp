#include "SilentAudio.h"

#include <algorithm>
#include <cmath>

namespace samplemedia {
namespace {

// Sync, MPEG-1, Layer III, no CRC; 128 kbit/s, 48 kHz, no padding; mono. The side
// information and main data that follow are zeros: no Huffman data, which decodes as silence.
constexpr unsigned char kHeader[] = {0xFF, 0xFB, 0x94, 0xC4};
constexpr double kFrameSeconds = 0.024;

}  // namespace

std::string silentMpegAudio(double seconds) {
  const auto frames = static_cast<std::size_t>(std::ceil(std::max(seconds, 0.0) / kFrameSeconds - 1e-9));
  std::string bytes(frames * kSilentFrameBytes, '\0');
  for (std::size_t f = 0; f < frames; ++f) {
    for (std::size_t i = 0; i < sizeof kHeader; ++i) bytes[f * kSilentFrameBytes + i] = static_cast<char>(kHeader[i]);
  }
  return bytes;
}

}  // namespace samplemedia
