#include "media/MpegAudio.h"

#include <array>
#include <cstdint>

namespace platform {
namespace {

enum class Version { mpeg1, mpeg2, mpeg25 };

constexpr std::size_t kHeaderBytes = 4;
constexpr std::size_t kId3HeaderBytes = 10;

// Kilobits per second by layer (I, II, III) for MPEG-1, and for MPEG-2 and 2.5; index 0 is
// "free format" and 15 is forbidden, neither of which is read here.
constexpr std::array<std::array<int, 16>, 3> kMpeg1Rates = {{
    {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0},
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0},
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0},
}};
constexpr std::array<std::array<int, 16>, 3> kMpeg2Rates = {{
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0},
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},
}};
constexpr std::array<int, 3> kMpeg1SampleRates = {44100, 48000, 32000};
constexpr std::size_t kVbriAt = kHeaderBytes + 32;  // a fixed place, whatever the channels

std::uint8_t byteAt(std::string_view bytes, std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); }

// The length of an ID3v2 tag at the start, or 0 when there is none.
std::size_t id3Length(std::string_view bytes) {
  if (bytes.size() < kId3HeaderBytes || bytes.substr(0, 3) != "ID3") return 0;
  std::size_t size = 0;
  for (std::size_t i = 6; i < kId3HeaderBytes; ++i) {
    if (byteAt(bytes, i) & 0x80) return 0;  // not a sync-safe size: not a tag
    size = (size << 7) | byteAt(bytes, i);
  }
  const bool footer = (byteAt(bytes, 5) & 0x10) != 0;
  return kId3HeaderBytes + size + (footer ? kId3HeaderBytes : 0);
}

}  // namespace

std::optional<MpegFrameHeader> readMpegFrameHeader(std::string_view bytes) {
  if (bytes.size() < kHeaderBytes) return std::nullopt;
  const std::uint8_t b1 = byteAt(bytes, 1), b2 = byteAt(bytes, 2);
  if (byteAt(bytes, 0) != 0xFF || (b1 & 0xE0) != 0xE0) return std::nullopt;
  const int versionBits = (b1 >> 3) & 0x3;
  const int layerBits = (b1 >> 1) & 0x3;
  const int rateIndex = b2 >> 4;
  const int sampleIndex = (b2 >> 2) & 0x3;
  if (versionBits == 1 || layerBits == 0 || rateIndex == 0 || rateIndex == 15 || sampleIndex == 3) return std::nullopt;
  const Version version = versionBits == 3 ? Version::mpeg1 : versionBits == 2 ? Version::mpeg2 : Version::mpeg25;
  const int layer = 4 - layerBits;  // 1, 2 or 3
  const auto& rates = version == Version::mpeg1 ? kMpeg1Rates : kMpeg2Rates;
  MpegFrameHeader header;
  header.bitsPerSecond = rates[static_cast<std::size_t>(layer - 1)][static_cast<std::size_t>(rateIndex)] * 1000;
  header.samplesPerSecond = kMpeg1SampleRates[static_cast<std::size_t>(sampleIndex)] /
                            (version == Version::mpeg1 ? 1 : version == Version::mpeg2 ? 2 : 4);
  header.layer = layer;
  header.samplesPerFrame = layer == 1 ? 384 : (layer == 3 && version != Version::mpeg1) ? 576 : 1152;
  if (layer == 3) {
    const bool mono = (byteAt(bytes, 3) >> 6) == 3;
    header.sideInfoBytes = version == Version::mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17);
  }
  const std::size_t padding = (b2 >> 1) & 0x1;
  if (layer == 1) {
    header.frameBytes = (12u * static_cast<std::size_t>(header.bitsPerSecond) /
                             static_cast<std::size_t>(header.samplesPerSecond) + padding) * 4;
  } else {
    const std::size_t samples = (layer == 3 && version != Version::mpeg1) ? 72 : 144;
    header.frameBytes =
        samples * static_cast<std::size_t>(header.bitsPerSecond) / static_cast<std::size_t>(header.samplesPerSecond) +
        padding;
  }
  return header;
}

std::optional<MpegAudioStart> findMpegAudio(std::string_view bytes) {
  const std::size_t offset = id3Length(bytes);
  if (offset >= bytes.size()) return std::nullopt;
  const std::optional<MpegFrameHeader> first = readMpegFrameHeader(bytes.substr(offset));
  if (!first) return std::nullopt;
  // One header alone may be chance; the next frame must start where this one ends.
  const std::size_t next = offset + first->frameBytes;
  if (next < bytes.size() && !readMpegFrameHeader(bytes.substr(next))) {
    if (bytes.size() - next >= kHeaderBytes) return std::nullopt;
  }
  return MpegAudioStart{offset, *first};
}

namespace {

// Whether the frame holds an encoder's summary of the stream rather than sound.
bool isSummaryFrame(std::string_view frame, const MpegFrameHeader& header) {
  const auto tagAt = [&](std::size_t at, std::string_view tag) {
    return frame.size() >= at + tag.size() && frame.substr(at, tag.size()) == tag;
  };
  if (header.layer != 3) return false;
  const std::size_t xingAt = kHeaderBytes + header.sideInfoBytes;
  return tagAt(xingAt, "Xing") || tagAt(xingAt, "Info") || tagAt(kVbriAt, "VBRI");
}

}  // namespace

MpegFrameWalk::MpegFrameWalk(const MpegAudioStart& start)
    : kind_(start.firstFrame), next_(start.offset), firstFrameAt_(start.offset) {}

std::optional<MpegFrameHeader> MpegFrameWalk::frameAt(std::string_view bytes, std::size_t at) const {
  if (at > bytes.size()) return std::nullopt;
  auto header = readMpegFrameHeader(bytes.substr(at));
  if (!header || header->layer != kind_.layer || header->samplesPerSecond != kind_.samplesPerSecond) {
    return std::nullopt;
  }
  return header;
}

void MpegFrameWalk::walk(std::string_view bytes) {
  arrivingSamples_ = 0;
  while (next_ < bytes.size()) {
    if (!inStep_ && !findNextFrame(bytes)) return;
    const std::optional<MpegFrameHeader> frame = frameAt(bytes, next_);
    if (!frame) {
      if (bytes.size() - next_ < kHeaderBytes) return;  // too little yet to tell
      inStep_ = false;
      ++next_;
      continue;
    }
    if (bytes.size() - next_ < frame->frameBytes) {  // the rest of it is still to come
      arrivingSamples_ = static_cast<double>(frame->samplesPerFrame) * static_cast<double>(bytes.size() - next_) /
                         static_cast<double>(frame->frameBytes);
      return;
    }
    if (next_ != firstFrameAt_ || !isSummaryFrame(bytes.substr(next_, frame->frameBytes), *frame)) {
      ++frames_;
      samples_ += static_cast<std::uint64_t>(frame->samplesPerFrame);
    }
    next_ += frame->frameBytes;
  }
}

// Each place is passed over once, when what has arrived shows that no frame starts there
// or that the frame starting there is not followed by another; a place that cannot be
// told yet is where the next call looks again.
bool MpegFrameWalk::findNextFrame(std::string_view bytes) {
  for (; next_ < bytes.size() && bytes.size() - next_ >= kHeaderBytes; ++next_) {
    const std::optional<MpegFrameHeader> frame = frameAt(bytes, next_);
    if (!frame) continue;
    const std::size_t following = next_ + frame->frameBytes;
    if (following > bytes.size() || bytes.size() - following < kHeaderBytes) return false;
    if (frameAt(bytes, following)) {
      inStep_ = true;
      return true;
    }
  }
  return false;
}

double MpegFrameWalk::seconds() const {
  return (static_cast<double>(samples_) + arrivingSamples_) / static_cast<double>(kind_.samplesPerSecond);
}

}  // namespace platform
