/*
 * Paints made-up photos pixel by pixel and wraps them as library assets. Each asset carries an
 * identifier built from its number and size, and a loader that paints the same photo.
 */
#include "media/MadeUpPhoto.h"

#include <cstdint>
#include <string>

namespace platform {

Bitmap madeUpPhoto(int width, int height, int number) {
  Bitmap photo(width, height);
  // Photo 1 is 160 and photo 2 is 176: each number adds 16.
  const auto blue = static_cast<std::uint8_t>(160 + 16 * (number - 1));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint8_t* pixel = photo.pixel(x, y);
      // Integer division keeps red just under 255: at width 640 the last column, 639, gets 254.
      pixel[0] = static_cast<std::uint8_t>(255 * x / width);
      pixel[1] = static_cast<std::uint8_t>(255 * y / height);
      pixel[2] = blue;
    }
  }
  return photo;
}

std::shared_ptr<const PhotoAsset> madeUpPhotoAsset(int width, int height, int number) {
  std::string identifier =
      "made-up-" + std::to_string(number) + "-" + std::to_string(width) + "x" + std::to_string(height);
  return std::make_shared<const PhotoAsset>(std::move(identifier), width, height,
                                            [width, height, number] { return madeUpPhoto(width, height, number); });
}

}  // namespace platform
