/*
 * Checks a picture name, hashes it into six 6-bit shades, paints a sky above a horizon and a
 * meadow below it on a 480 by 360 bitmap, and encodes that as JPEG. Nothing is cached, so each
 * request draws and encodes the picture again.
 */
#include "SamplePictures.h"

#include <cstdint>
#include <functional>

#include "graphics/Bitmap.h"
#include "graphics/Jpeg.h"

namespace sampleserver {
namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 360;
constexpr double kQuality = 0.7;

bool isPictureName(const std::string& name) {
  const std::string suffix = ".jpg";
  // The name must be longer than ".jpg" and end with it, so ".jpg" alone is refused.
  if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) return false;
  // Only the characters before the suffix are checked; uppercase, "_", "." or "/" refuse the name.
  for (std::size_t i = 0; i + suffix.size() < name.size(); ++i) {
    const char c = name[i];
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> samplePicture(const std::string& name) {
  if (!isPictureName(name)) return std::nullopt;
  // A sky over a meadow, their shades taken from the name.
  const std::size_t seed = std::hash<std::string>{}(name);
  // Each shade is the 6 bits of the hash at `shift`, from 0 to 63.
  const auto shade = [seed](int shift) { return static_cast<int>((seed >> shift) & 0x3F); };
  // The horizon falls between row 120 (shade 0) and row 246 (shade 63, 120 + 126).
  const int horizon = kHeight / 3 + shade(0) * 2;
  platform::Bitmap picture(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      std::uint8_t* pixel = picture.pixel(x, y);
      if (y < horizon) {
        // Every channel stays below 256 before the cast: here at most 120 + 63 + 245 / 8 = 213,
        // and at most 225 and 162 on the lines below.
        pixel[0] = static_cast<std::uint8_t>(120 + shade(6) + y / 8);
        pixel[1] = static_cast<std::uint8_t>(170 + shade(12) / 2 + y / 10);
        pixel[2] = static_cast<std::uint8_t>(230);
      } else {
        pixel[0] = static_cast<std::uint8_t>(60 + shade(18) + x / 12);
        pixel[1] = static_cast<std::uint8_t>(140 + shade(24));
        pixel[2] = static_cast<std::uint8_t>(50 + shade(30) / 2);
      }
    }
  }
  const auto bytes = platform::encodeJpeg(picture, kQuality);
  // When encoding fails there is no picture, and the server answers 404.
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

}  // namespace sampleserver
