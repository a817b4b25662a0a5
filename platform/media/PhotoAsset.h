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
  // `makePictureWithin`, when given, makes the photo shrunk to fit a box (maxWidth,
  // maxHeight) faster than shrinking the whole photo, as a library does that keeps its
  // photos as JPEG (graphics/Jpeg.h decodeJpegWithin); same threads as makePicture.
  using MakePictureWithin = std::function<Bitmap(int maxWidth, int maxHeight)>;
  PhotoAsset(std::string identifier, int pixelWidth, int pixelHeight, std::function<Bitmap()> makePicture,
             MakePictureWithin makePictureWithin = {})
      : identifier_(std::move(identifier)),
        width_(pixelWidth),
        height_(pixelHeight),
        makePicture_(std::move(makePicture)),
        makePictureWithin_(std::move(makePictureWithin)) {}

  const std::string& localIdentifier() const { return identifier_; }
  int pixelWidth() const { return width_; }
  int pixelHeight() const { return height_; }

  // The whole photo, made now. Slow for a big photo: the app asks on the background
  // queue (core/TaskQueues.h) and posts the picture back to the run loop. Safe from any
  // thread; each call makes a new bitmap.
  Bitmap picture() const { return makePicture_(); }

  // The photo as the library shows it full screen: the whole photo shrunk, keeping its
  // proportions, to fit a screen of `screenPoints` at kFullScreenScale pixels a point;
  // never enlarged.
  static constexpr int kFullScreenScale = 2;
  Bitmap fullScreenPicture(Size screenPoints) const {
    const int maxWidth = static_cast<int>(screenPoints.width) * kFullScreenScale;
    const int maxHeight = static_cast<int>(screenPoints.height) * kFullScreenScale;
    return makePictureWithin_ ? makePictureWithin_(maxWidth, maxHeight) : shrinkToFit(picture(), maxWidth, maxHeight);
  }

 private:
  std::string identifier_;
  int width_;
  int height_;
  std::function<Bitmap()> makePicture_;
  MakePictureWithin makePictureWithin_;
};

}  // namespace platform
