#pragma once
// Reads the frame headers of MPEG audio (layers I to III, MPEG-1, 2 and 2.5), enough to
// know where the audio starts and how many bytes a second of it takes. A constant bit
// rate is assumed: the first frame's rate stands for the whole stream.

#include <cstddef>
#include <optional>
#include <string_view>

namespace platform {

struct MpegFrameHeader {
  int bitsPerSecond = 0;
  int samplesPerSecond = 0;
  std::size_t frameBytes = 0;
};

// The header at the very start of `bytes`; none when they do not begin with a valid one.
std::optional<MpegFrameHeader> readMpegFrameHeader(std::string_view bytes);

struct MpegAudioStart {
  std::size_t offset = 0;  // past an ID3v2 tag, if there is one
  MpegFrameHeader firstFrame;
};

// Where the audio of a stream starts: after an optional ID3v2 tag, a frame header that is
// followed by a second one where the first frame ends (or by the end of what has arrived).
// None when the bytes are not MPEG audio, or too few have arrived to tell.
std::optional<MpegAudioStart> findMpegAudio(std::string_view bytes);

}  // namespace platform
