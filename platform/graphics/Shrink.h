#pragma once
// Making a bitmap smaller to fit a box, as the photo library does for a photo's
// full-screen form.

#include "graphics/Bitmap.h"

namespace platform {

// The size `width` × `height` takes when shrunk, keeping its proportions, to fit within
// `maxWidth` × `maxHeight` (each side at least 1); never enlarged. A non-positive box
// leaves the size as it is.
struct ShrunkSize {
  int width = 0;
  int height = 0;
};
ShrunkSize sizeWithin(int width, int height, int maxWidth, int maxHeight);

// `image` shrunk to sizeWithin(...) of its size, each new pixel the average of the
// pixels it covers (whole source pixels, so a box may be one wider than another). An
// image that already fits is returned as it is. The format is kept.
Bitmap shrinkToFit(Bitmap image, int maxWidth, int maxHeight);

}  // namespace platform
