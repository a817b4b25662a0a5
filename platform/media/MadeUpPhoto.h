#pragma once
// Made-up photos, for the test driver and the console to hand the photo pickers: a
// gradient across the picture (red from left to right, green from top to bottom) whose
// blue part tells the photos of one pick apart.

#include <memory>

#include "graphics/Bitmap.h"
#include "media/PhotoAsset.h"
#include "views/Geometry.h"

namespace platform {

// The size of a made-up photo unless one is asked for.
inline constexpr Size kMadeUpPhotoSize{640, 480};

// Photo `number` (from 1) of a pick, `width` × `height` pixels.
Bitmap madeUpPhoto(int width, int height, int number = 1);
// The same photo as a library asset, "made-up-<number>-<width>x<height>".
std::shared_ptr<const PhotoAsset> madeUpPhotoAsset(int width, int height, int number);

}  // namespace platform
