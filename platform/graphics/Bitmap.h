#pragma once
// A bitmap held in memory: rows of pixels from the top, each pixel 3 (RGB) or
// 4 (RGBA) bytes, no padding between rows.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace platform {

enum class PixelFormat { rgb, rgba };

class Bitmap {
 public:
  // The empty image (0 × 0): what a failed load gives.
  Bitmap() = default;

  // A black (and, for RGBA, transparent) image of the given size.
  Bitmap(int width, int height, PixelFormat format = PixelFormat::rgb)
      : Bitmap(width, height, format, std::vector<std::uint8_t>(byteCount(width, height, format))) {}

  // Takes the pixels as they are; their count must match the size.
  Bitmap(int width, int height, PixelFormat format, std::vector<std::uint8_t> pixels)
      : width_(width), height_(height), format_(format), pixels_(std::move(pixels)) {
    if (pixels_.size() != byteCount(width, height, format)) {
      throw std::invalid_argument("Bitmap: pixel bytes do not match its size");
    }
  }

  int width() const { return width_; }
  int height() const { return height_; }
  PixelFormat format() const { return format_; }
  int channels() const { return format_ == PixelFormat::rgba ? 4 : 3; }
  bool empty() const { return width_ == 0 || height_ == 0; }

  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  std::vector<std::uint8_t>& pixels() { return pixels_; }

  // The first byte of the pixel at column x, row y.
  std::uint8_t* pixel(int x, int y) { return pixels_.data() + offset(x, y); }
  const std::uint8_t* pixel(int x, int y) const { return pixels_.data() + offset(x, y); }

  static std::size_t byteCount(int width, int height, PixelFormat format) {
    if (width < 0 || height < 0) throw std::invalid_argument("Bitmap: negative size");
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
           (format == PixelFormat::rgba ? 4u : 3u);
  }

 private:
  std::size_t offset(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) throw std::out_of_range("Bitmap: pixel outside the image");
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) *
           static_cast<std::size_t>(channels());
  }

  int width_ = 0;
  int height_ = 0;
  PixelFormat format_ = PixelFormat::rgb;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace platform
