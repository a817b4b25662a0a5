/*
 * Finds the movie header by walking lists of boxes. forEachBox() reads each box's size and type.
 * movieLengthMs() descends from the top level into the first "moov" box and stops at its first
 * "mvhd". headerLength() turns that box's scale and duration into milliseconds. Each read is
 * checked against the span's size before it is made.
 */
#include "media/MovieLength.h"

#include <cstddef>
#include <limits>
#include <string_view>

namespace platform {

namespace {

std::uint64_t bigEndian(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t width) {
  std::uint64_t value = 0;
  // Most significant byte first: 00 00 02 58 gives 600.
  for (std::size_t i = 0; i < width; ++i) value = (value << 8) | bytes[at + i];
  return value;
}

struct Box {
  std::string_view type;
  std::span<const std::uint8_t> body;
};

// Walks the boxes laid side by side in `bytes`; calls `visit` with each until it
// answers true. False when a box is malformed before that.
template <class Visit>
bool forEachBox(std::span<const std::uint8_t> bytes, Visit visit) {
  std::size_t at = 0;
  while (bytes.size() - at >= 8) {
    std::uint64_t size = bigEndian(bytes, at, 4);
    std::size_t header = 8;
    // A size of 1 means a 64-bit size follows the type, and the header then takes 16 bytes.
    if (size == 1) {
      if (bytes.size() - at < 16) return false;
      size = bigEndian(bytes, at + 8, 8);
      header = 16;
    } else if (size == 0) {
      size = bytes.size() - at;  // runs to the end
    }
    if (size < header || size > bytes.size() - at) return false;
    Box box{std::string_view(reinterpret_cast<const char*>(bytes.data() + at + 4), 4),
            bytes.subspan(at + header, static_cast<std::size_t>(size) - header)};
    if (visit(box)) return true;
    at += static_cast<std::size_t>(size);
  }
  return false;
}

std::optional<std::int64_t> headerLength(std::span<const std::uint8_t> mvhd) {
  if (mvhd.empty()) return std::nullopt;
  const std::uint8_t version = mvhd[0];
  // version and flags, creation and modification times, time scale, duration
  const std::size_t timeWidth = version == 1 ? 8 : 4;
  // In version 0 the scale sits at 12 and the body needs 20 bytes; in version 1 it sits at 20 and
  // the body needs 32.
  const std::size_t scaleAt = 4 + 2 * timeWidth;
  if (version > 1 || mvhd.size() < scaleAt + 4 + timeWidth) return std::nullopt;
  const std::uint64_t scale = bigEndian(mvhd, scaleAt, 4);
  const std::uint64_t duration = bigEndian(mvhd, scaleAt + 4, timeWidth);
  const std::uint64_t unknown = version == 1 ? std::numeric_limits<std::uint64_t>::max() : 0xFFFFFFFFu;
  if (scale == 0 || duration == unknown) return std::nullopt;
  // Scale 600 and duration 9000 give 15 s with no rest, so 15000 ms; scale 1000 and duration 1500
  // give 1000 + 500 = 1500 ms.
  const std::uint64_t seconds = duration / scale;
  const std::uint64_t rest = duration % scale;
  // Keeps seconds * 1000 plus a rest below 1000 within int64.
  constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max() / 1000 - 1);
  if (seconds > kMax) return std::nullopt;
  return static_cast<std::int64_t>(seconds * 1000 + rest * 1000 / scale);
}

}  // namespace

std::optional<std::int64_t> movieLengthMs(std::span<const std::uint8_t> bytes) {
  std::optional<std::int64_t> length;
  forEachBox(bytes, [&](const Box& top) {
    // The outer visit answers true after the first "moov", whatever it held, so a later "moov" is
    // never read.
    if (top.type != "moov") return false;
    forEachBox(top.body, [&](const Box& inner) {
      if (inner.type != "mvhd") return false;
      length = headerLength(inner.body);
      return true;
    });
    return true;
  });
  return length;
}

}  // namespace platform
