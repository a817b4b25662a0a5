#pragma once
// Reads MPEG audio (layers I to III, MPEG-1, 2 and 2.5) frame by frame: where the audio
// starts, and how long the whole frames that have arrived play for. Each frame carries
// its own bit rate, so a stream whose rate varies is timed by its frames, never by its
// byte count.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

struct MpegFrameHeader {
  int bitsPerSecond = 0;
  int samplesPerSecond = 0;
  int layer = 0;              // 1, 2 or 3
  int samplesPerFrame = 0;    // 384, 1152 or 576
  std::size_t frameBytes = 0;
  std::size_t sideInfoBytes = 0;  // layer III: what lies between the header and the frame's data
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

// The frames of one stream, walked as its bytes arrive. Each call to walk() is given the
// same stream, grown or not, and goes on from where the last one stopped, so a stream
// walked while it loads is read once in all.
//
// A frame counts once all its bytes are there; the frame still arriving counts for the
// share of it that has come, so the time grows with the bytes as they come, and a stream
// of one rate reads as its bytes over that rate. A frame of another layer or sample rate
// than the first is not a frame of this stream. Bytes that are not frames (a tag at the
// end, damage in the middle) count for nothing: the walk looks past them for a frame
// whose next frame follows where it ends, and goes on from there. A first frame that
// holds an encoder's summary ("Xing", "Info" or "VBRI") instead of sound counts for
// nothing either.
class MpegFrameWalk {
 public:
  explicit MpegFrameWalk(const MpegAudioStart& start);

  void walk(std::string_view bytes);
  // How long the frames counted so far play for.
  double seconds() const;
  // The whole frames counted.
  std::uint64_t frames() const { return frames_; }

 private:
  // A frame of this stream at `at`; none when what is there is not one.
  std::optional<MpegFrameHeader> frameAt(std::string_view bytes, std::size_t at) const;
  // Out of step: moves past what cannot start a frame; true once a frame is found.
  bool findNextFrame(std::string_view bytes);

  MpegFrameHeader kind_;
  std::size_t next_;
  std::size_t firstFrameAt_;
  bool inStep_ = true;
  std::uint64_t frames_ = 0;
  std::uint64_t samples_ = 0;
  double arrivingSamples_ = 0;  // the share of the frame still arriving
};

}  // namespace platform
