#pragma once
// A movie's length from its container: the movie header ("mvhd") inside the movie box
// ("moov") of an MP4 or QuickTime file, whichever of the top-level boxes it follows.
// The header gives a time scale (units per second) and a duration in those units,
// 32-bit in version 0 and 64-bit in version 1.
//
// None when the bytes hold no such header: not a box structure, a box running past
// the end, no "moov" or no "mvhd" in it, a header too short for its version, a time
// scale of 0, or a duration of all ones (the container's "unknown"). Nothing is read
// outside the bytes given.

#include <cstdint>
#include <optional>
#include <span>

namespace platform {

// The length in milliseconds, rounded down.
std::optional<std::int64_t> movieLengthMs(std::span<const std::uint8_t> bytes);

}  // namespace platform
