#pragma once
// JPEG encoding and decoding of bitmaps.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "graphics/Bitmap.h"

namespace platform {

// Encodes at the platform's quality scale 0..1 (0.1 is libjpeg quality 10; values
// outside the scale are clamped, and libjpeg's lowest quality is 1). None for an
// empty image or when the encoder fails. An RGBA image loses its alpha.
std::optional<std::vector<std::uint8_t>> encodeJpeg(const Bitmap& image, double quality);

// Decodes to an RGB image; none when the bytes are not a JPEG the decoder reads
// cleanly (a truncated file included) or when it claims more than 50 million pixels.
std::optional<Bitmap> decodeJpeg(std::span<const std::uint8_t> bytes);

// Decodes a picture shrunk to fit within maxWidth × maxHeight (graphics/Shrink.h), as
// decodeJpeg then shrinkToFit would, refusing what decodeJpeg refuses; the decoder
// scales it down first (by 1/2, 1/4, 1/8...) as far as it still covers the size
// asked, so a big photo's pixels never take their full memory.
std::optional<Bitmap> decodeJpegWithin(std::span<const std::uint8_t> bytes, int maxWidth, int maxHeight);

struct JpegSize {
  int width = 0;
  int height = 0;
  bool operator==(const JpegSize&) const = default;
};

// The size of a JPEG that decodeJpeg would decode, refusing what it refuses, without
// taking the memory of its pixels: every coefficient is still read, but the picture
// is decoded at one eighth of its width and height (a 2500 × 2500 picture takes
// 290 KB where decodeJpeg takes 19 MB).
std::optional<JpegSize> checkedJpegSize(std::span<const std::uint8_t> bytes);

}  // namespace platform
