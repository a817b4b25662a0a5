/*
 * Tests a JPEG encoder and decoder working on Bitmap, which holds rgb or rgba pixels. encodeJpeg
 * maps a 0–1 quality to the libjpeg scale with clamping, and drops alpha. decodeJpeg and
 * checkedJpegSize return nullopt on empty, corrupt or truncated input, and agree on which inputs
 * they accept. Bitmap rejects pixel buffers of the wrong size and out-of-range coordinates.
 */
#include "graphics/Jpeg.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace platform {
namespace {

// Red rises with x and green with y; x * 255 / width stays below 255. Blue is a constant 200, and
// alpha is opaque for rgba.
Bitmap gradient(int width, int height, PixelFormat format = PixelFormat::rgb) {
  Bitmap image(width, height, format);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      auto* p = image.pixel(x, y);
      p[0] = static_cast<std::uint8_t>(x * 255 / width);
      p[1] = static_cast<std::uint8_t>(y * 255 / height);
      p[2] = 200;
      if (format == PixelFormat::rgba) p[3] = 255;
    }
  }
  return image;
}

// Compares only the three color channels and assumes both bitmaps have the same size.
int largestDifference(const Bitmap& a, const Bitmap& b) {
  int largest = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      for (int c = 0; c < 3; ++c) largest = std::max(largest, std::abs(a.pixel(x, y)[c] - b.pixel(x, y)[c]));
    }
  }
  return largest;
}

TEST(JpegTest, RoundTripKeepsSizeAndLowQualityIsSmallerAndCoarser) {
  Bitmap picture = gradient(96, 64);
  auto low = encodeJpeg(picture, 0.1);
  auto high = encodeJpeg(picture, 0.95);
  ASSERT_TRUE(low && high);
  EXPECT_LT(low->size(), high->size());
  auto lowBack = decodeJpeg(*low);
  auto highBack = decodeJpeg(*high);
  ASSERT_TRUE(lowBack && highBack);
  EXPECT_EQ(lowBack->width(), 96);
  EXPECT_EQ(lowBack->height(), 64);
  EXPECT_EQ(lowBack->format(), PixelFormat::rgb);
  // At 0.95, no channel may be off by more than 12; low quality must stray further.
  EXPECT_LE(largestDifference(picture, *highBack), 12);
  EXPECT_GT(largestDifference(picture, *lowBack), largestDifference(picture, *highBack));
}

// 0.1 and 0.1004 encode identically while 0.11 differs, so quality is scaled by 100 to a whole
// number. Values below 0 or above 1 behave like 0 and 1.
TEST(JpegTest, QualityMapsToLibjpegScaleAndIsClamped) {
  Bitmap picture = gradient(32, 32);
  EXPECT_EQ(encodeJpeg(picture, 0.1), encodeJpeg(picture, 0.1004));  // both libjpeg quality 10
  EXPECT_NE(encodeJpeg(picture, 0.1), encodeJpeg(picture, 0.11));
  EXPECT_EQ(encodeJpeg(picture, -3.0), encodeJpeg(picture, 0.0));
  EXPECT_EQ(encodeJpeg(picture, 7.0), encodeJpeg(picture, 1.0));
}

TEST(JpegTest, RgbaEncodesWithoutItsAlpha) {
  auto jpeg = encodeJpeg(gradient(16, 8, PixelFormat::rgba), 0.9);
  ASSERT_TRUE(jpeg);
  auto back = decodeJpeg(*jpeg);
  ASSERT_TRUE(back);
  // Compared against the rgb gradient, since the decoded image has no alpha.
  EXPECT_LE(largestDifference(gradient(16, 8), *back), 24);
}

TEST(JpegTest, NothingForEmptyImagesAndBrokenBytes) {
  // An empty Bitmap yields no bytes, and empty, uniform or half-cut input yields no image rather
  // than a partial one.
  EXPECT_EQ(encodeJpeg(Bitmap(), 0.1), std::nullopt);
  EXPECT_EQ(decodeJpeg({}), std::nullopt);
  std::vector<std::uint8_t> garbage(100, 0x42);
  EXPECT_EQ(decodeJpeg(garbage), std::nullopt);
  auto jpeg = encodeJpeg(gradient(64, 64), 0.5);
  ASSERT_TRUE(jpeg);
  std::vector<std::uint8_t> truncated(jpeg->begin(), jpeg->begin() + static_cast<long>(jpeg->size() / 2));
  EXPECT_EQ(decodeJpeg(truncated), std::nullopt);
}

TEST(JpegTest, TheCheckedSizeRefusesWhatDecodingRefuses) {
  auto jpeg = encodeJpeg(gradient(300, 200), 0.9);
  ASSERT_TRUE(jpeg);
  std::vector<std::uint8_t> flipped = *jpeg;
  // Flips bits in 64 bytes from the middle of the stream.
  for (std::size_t i = flipped.size() / 2; i < flipped.size() / 2 + 64; ++i) flipped[i] ^= 0x5a;
  struct Case {
    std::string name;
    std::vector<std::uint8_t> bytes;
  };
  std::vector<Case> cases = {
      {"whole", *jpeg}, {"flipped in the middle", flipped}, {"garbage", std::vector<std::uint8_t>(100, 0x42)}};
  // Cuts range from 2 bytes up to all but the last two.
  for (std::size_t cut : {std::size_t{2}, std::size_t{100}, jpeg->size() / 4, jpeg->size() / 2, jpeg->size() - 2}) {
    cases.push_back({"cut at " + std::to_string(cut), {jpeg->begin(), jpeg->begin() + static_cast<long>(cut)}});
  }
  for (const Case& c : cases) {
    auto decoded = decodeJpeg(c.bytes);
    auto checked = checkedJpegSize(c.bytes);
    // checkedJpegSize must accept exactly what decodeJpeg accepts, and report the decoded size
    // when both succeed.
    EXPECT_EQ(checked.has_value(), decoded.has_value()) << c.name;
    if (checked && decoded) {
      EXPECT_EQ(*checked, (JpegSize{decoded->width(), decoded->height()})) << c.name;
    }
  }
  EXPECT_EQ(checkedJpegSize(*jpeg), (JpegSize{300, 200}));
}

TEST(JpegTest, BitmapRefusesPixelsThatDoNotMatchItsSize) {
  // A 2 × 2 rgb image needs 12 bytes, so 11 throws; rgba needs 16.
  EXPECT_THROW(Bitmap(2, 2, PixelFormat::rgb, std::vector<std::uint8_t>(11)), std::invalid_argument);
  EXPECT_NO_THROW(Bitmap(2, 2, PixelFormat::rgba, std::vector<std::uint8_t>(16)));
  Bitmap image(2, 2);
  // Valid x for width 2 is 0 or 1.
  EXPECT_THROW(image.pixel(2, 0), std::out_of_range);
}

}  // namespace
}  // namespace platform
