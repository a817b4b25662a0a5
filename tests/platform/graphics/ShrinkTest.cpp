/*
 * Tests image shrinking. sizeWithin scales a size down by one factor to fit a box, never enlarges
 * it, and never takes a side below one pixel. shrinkToFit averages the source box behind each
 * output pixel. PhotoAsset::fullScreenPicture fits the screen at two pixels a point.
 * decodeJpegWithin decodes straight to the fitted size and must match a whole decode followed by
 * shrinkToFit.
 */
#include "graphics/Shrink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "graphics/Jpeg.h"
#include "media/PhotoAsset.h"

namespace platform {
namespace {

// Trace: 3000 × 4000 in 750 × 1334 scales by min(0.25, 0.3335) = 0.25, giving 750 × 1000.
// Sideways, 4000 × 3000 scales by min(0.1875, 0.4447) = 0.1875, giving 750 × 562.5, which becomes
// 562. 10000 × 1 scales by 0.01, and the height of 0.01 is held at 1.
TEST(ShrinkTest, SizesKeepTheirProportionsAndAreNeverEnlarged) {
  struct Case {
    int width, height, maxWidth, maxHeight, expectWidth, expectHeight;
  } cases[] = {
      {3000, 4000, 750, 1334, 750, 1000},  // a portrait photo on a 375 × 667 screen at 2×
      {4000, 3000, 750, 1334, 750, 562},   // the same photo held sideways
      {640, 480, 750, 1334, 640, 480},     // fits already
      {10000, 1, 100, 100, 100, 1},        // a side never shrinks below one pixel
      {300, 200, 0, 100, 300, 200},        // no box: as it is
  };
  for (const auto& c : cases) {
    const ShrunkSize size = sizeWithin(c.width, c.height, c.maxWidth, c.maxHeight);
    EXPECT_EQ(size.width, c.expectWidth) << c.width << "x" << c.height;
    EXPECT_EQ(size.height, c.expectHeight) << c.width << "x" << c.height;
  }
}

TEST(ShrinkTest, EachPixelIsTheAverageOfTheBoxItCovers) {
  Bitmap image(4, 2, PixelFormat::rgba);
  // Left half: values 0 and 100 in alternate columns; right half: 200 everywhere.
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 4; ++x) {
      const auto value = static_cast<std::uint8_t>(x < 2 ? (x % 2) * 100 : 200);
      for (int c = 0; c < 4; ++c) image.pixel(x, y)[c] = value;
    }
  }
  // Fitting 4 × 2 into 2 × 1 makes each output pixel cover a 2 × 2 block. The left block averages
  // 0 and 100 to 50, the right stays 200, and alpha is averaged like the colors.
  const Bitmap shrunk = shrinkToFit(image, 2, 1);
  ASSERT_EQ(shrunk.width(), 2);
  ASSERT_EQ(shrunk.height(), 1);
  EXPECT_EQ(shrunk.format(), PixelFormat::rgba);
  EXPECT_EQ(shrunk.pixel(0, 0)[0], 50);
  EXPECT_EQ(shrunk.pixel(1, 0)[3], 200);
}

TEST(ShrinkTest, AnAssetsFullScreenPictureFitsTheScreenAtTwoPixelsAPoint) {
  // The loader returns a blank Bitmap of the asset's size; only the resulting size is checked.
  const PhotoAsset asset("big", 3000, 4000, [] { return Bitmap(3000, 4000); });
  // 375 × 667 points at 2 pixels a point gives the 750 × 1334 box, so the result matches the first
  // sizeWithin case.
  const Bitmap picture = asset.fullScreenPicture({375, 667});
  EXPECT_EQ(picture.width(), 750);
  EXPECT_EQ(picture.height(), 1000);
  const PhotoAsset small("small", 640, 480, [] { return Bitmap(640, 480); });
  // 640 × 480 already fits and is not enlarged.
  EXPECT_EQ(small.fullScreenPicture({375, 667}).width(), 640);
}

TEST(ShrinkTest, AFittedDecodeMatchesTheWholeDecodeShrunk) {
  Bitmap photo(1600, 1200);
  for (int y = 0; y < 1200; ++y) {
    for (int x = 0; x < 1600; ++x) {
      photo.pixel(x, y)[0] = static_cast<std::uint8_t>(x * 255 / 1600);
      photo.pixel(x, y)[1] = static_cast<std::uint8_t>(y * 255 / 1200);
    }
  }
  const auto jpeg = encodeJpeg(photo, 0.9);
  ASSERT_TRUE(jpeg);
  struct Case {
    int maxWidth, maxHeight;
  } cases[] = {{400, 400}, {750, 1334}, {3000, 3000}, {1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.maxWidth) + "x" + std::to_string(c.maxHeight));
    const auto fitted = decodeJpegWithin(*jpeg, c.maxWidth, c.maxHeight);
    const Bitmap whole = shrinkToFit(*decodeJpeg(*jpeg), c.maxWidth, c.maxHeight);
    ASSERT_TRUE(fitted);
    ASSERT_EQ(fitted->width(), whole.width());
    ASSERT_EQ(fitted->height(), whole.height());
    int largest = 0;
    for (int y = 0; y < whole.height(); ++y) {
      for (int x = 0; x < whole.width(); ++x) {
        for (int k = 0; k < 3; ++k) largest = std::max(largest, std::abs(fitted->pixel(x, y)[k] - whole.pixel(x, y)[k]));
      }
    }
    EXPECT_LE(largest, 8) << "the same picture, up to the decoder's rounding";
  }
  const std::vector<std::uint8_t> truncated(jpeg->begin(), jpeg->begin() + static_cast<long>(jpeg->size() / 2));
  // Truncated and empty input give no bitmap.
  EXPECT_FALSE(decodeJpegWithin(truncated, 400, 400));
  EXPECT_FALSE(decodeJpegWithin({}, 400, 400));
}

}  // namespace
}  // namespace platform
