#pragma once
// The pictures a post composer has picked, held compressed from the moment they are
// picked: JPEG at quality 0.1. The composer and its picture viewer share one list.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "graphics/Bitmap.h"
#include "media/PhotoLibraryPicker.h"
#include "views/Geometry.h"
#include "views/Image.h"

struct PickedPicture {
  std::string name;  // what the picture shows as: the photo's identifier, or the camera's
  std::vector<std::uint8_t> jpeg;
  int width = 0;
  int height = 0;
};
using PickedPictures = std::vector<PickedPicture>;

inline constexpr double kPickedPictureQuality = 0.1;
inline constexpr std::size_t kMostPicturesInAPost = 9;

// `picture` as held: JPEG at quality 0.1. None for an empty picture.
std::optional<PickedPicture> pickPicture(std::string name, const platform::Bitmap& picture);

// Each asset's full-screen picture on a screen of `screenPoints`, held as above, in
// the assets' order, one at a time so that only one photo's pixels are in memory.
// Slow: runs on the background queue.
PickedPictures pickAssets(const platform::PhotoAssets& assets, platform::Size screenPoints);

// The pictures the upload sends, each decoded from its held JPEG (an undecodable one
// gives the empty picture, which the upload refuses).
std::vector<platform::Bitmap> uploadPictures(const PickedPictures& pictures);

// The picture's look on screen: its name, one point a pixel.
platform::Image pictureImage(const PickedPicture& picture);
