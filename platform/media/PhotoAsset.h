#pragma once
// A photo of the device's library as the library picker hands it back: what it is (an
// identifier, its size in pixels) without its pixels, which it makes on request.

#include <functional>
#include <string>

#include "graphics/Bitmap.h"
#include "graphics/Shrink.h"
#include "views/Geometry.h"

namespace platform {

class PhotoAsset {
 public:
  // `makePicture` gives the photo's pixels, pixelWidth × pixelHeight; it is called from
  // any thread, each time the picture is asked for.
  PhotoAsset(std::string identifier, int pixelWidth, int pixelHeight, std::function<Bitmap()> makePicture)
      : identifier_(std::move(identifier)),
        width_(pixelWidth),
        height_(pixelHeight),
        makePicture_(std::move(makePicture)) {}

  const std::string& localIdentifier() const { return identifier_; }
  int pixelWidth() const { return width_; }
  int pixelHeight() const { return height_; }

  // The whole photo, made now. Slow for a big photo: the app asks on the background
  // queue (core/TaskQueues.h) and posts the picture back to the run loop. Safe from any
  // thread; each call makes a new bitmap.
  Bitmap picture() const { return makePicture_(); }

  // The photo as the library shows it full screen: the whole photo shrunk, keeping its
  // proportions, to fit a screen of `screenPoints` at kFullScreenScale pixels a point;
  // never enlarged. As slow as picture(), whose pixels it shrinks.
  static constexpr int kFullScreenScale = 2;
  Bitmap fullScreenPicture(Size screenPoints) const {
    return shrinkToFit(picture(), static_cast<int>(screenPoints.width) * kFullScreenScale,
                       static_cast<int>(screenPoints.height) * kFullScreenScale);
  }

 private:
  std::string identifier_;
  int width_;
  int height_;
  std::function<Bitmap()> makePicture_;
};

}  // namespace platform
