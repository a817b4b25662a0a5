#include "graphics/Shrink.h"

#include <gtest/gtest.h>

#include "media/PhotoAsset.h"

namespace platform {
namespace {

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
  const Bitmap shrunk = shrinkToFit(image, 2, 1);
  ASSERT_EQ(shrunk.width(), 2);
  ASSERT_EQ(shrunk.height(), 1);
  EXPECT_EQ(shrunk.format(), PixelFormat::rgba);
  EXPECT_EQ(shrunk.pixel(0, 0)[0], 50);
  EXPECT_EQ(shrunk.pixel(1, 0)[3], 200);
}

TEST(ShrinkTest, AnAssetsFullScreenPictureFitsTheScreenAtTwoPixelsAPoint) {
  const PhotoAsset asset("big", 3000, 4000, [] { return Bitmap(3000, 4000); });
  const Bitmap picture = asset.fullScreenPicture({375, 667});
  EXPECT_EQ(picture.width(), 750);
  EXPECT_EQ(picture.height(), 1000);
  const PhotoAsset small("small", 640, 480, [] { return Bitmap(640, 480); });
  EXPECT_EQ(small.fullScreenPicture({375, 667}).width(), 640);
}

}  // namespace
}  // namespace platform
