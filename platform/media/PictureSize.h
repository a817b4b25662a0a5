#pragma once
// The size of a web picture from its bytes, one pixel to a point.
//
// A JPEG is decoded (libturbojpeg, at one eighth of its size: every byte is read but
// its pixels never take memory), so a damaged or truncated one is refused.
// A PNG is not decoded: there is no PNG decoder among the platform's libraries, and
// nothing on screen needs its pixels, so its size is read from the IHDR header that
// every PNG starts with; a PNG damaged after its header still counts. Anything else
// (GIF, WebP, an error page) is not a picture here.

#include <cstdint>
#include <optional>
#include <span>

#include "views/Geometry.h"

namespace platform {

std::optional<Size> pictureSize(std::span<const std::uint8_t> bytes);

}  // namespace platform
