/*
 * Reads a picture's size from its bytes: a PNG's from the IHDR fields that must follow its
 * signature, anything else's through checkedJpegSize.
 */
#include "media/PictureSize.h"

#include <algorithm>
#include <array>

#include "graphics/Jpeg.h"

namespace platform {

namespace {

constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::array<std::uint8_t, 8> kIhdrHead = {0, 0, 0, 13, 'I', 'H', 'D', 'R'};  // length 13, type IHDR
constexpr std::uint32_t kPngMaxDimension = 0x7fffffff;

std::uint32_t bigEndian32(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | std::uint32_t{p[3]};
}

bool startsWith(std::span<const std::uint8_t> bytes, std::size_t at, std::span<const std::uint8_t> expected) {
  return bytes.size() >= at + expected.size() && std::equal(expected.begin(), expected.end(), bytes.begin() + at);
}

std::optional<Size> pngSize(std::span<const std::uint8_t> bytes) {
  // Signature, then the IHDR chunk's length and type, then width and height.
  if (!startsWith(bytes, 0, kPngSignature) || !startsWith(bytes, 8, kIhdrHead) || bytes.size() < 24) {
    return std::nullopt;
  }
  std::uint32_t width = bigEndian32(bytes.data() + 16);
  std::uint32_t height = bigEndian32(bytes.data() + 20);
  // A zero side, or one above kPngMaxDimension, makes the header no picture.
  if (width == 0 || height == 0 || width > kPngMaxDimension || height > kPngMaxDimension) return std::nullopt;
  return Size{static_cast<double>(width), static_cast<double>(height)};
}

}  // namespace

std::optional<Size> pictureSize(std::span<const std::uint8_t> bytes) {
  // The signature alone decides the format: a PNG whose header is bad is refused here and never
  // tried as a JPEG.
  if (startsWith(bytes, 0, kPngSignature)) return pngSize(bytes);
  auto jpeg = checkedJpegSize(bytes);
  if (!jpeg) return std::nullopt;
  return Size{static_cast<double>(jpeg->width), static_cast<double>(jpeg->height)};
}

}  // namespace platform
