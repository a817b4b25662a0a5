// Nine 3000 × 4000 library photos (JPEG, as a camera stores them) turned into the
// pictures a post uploads: each photo's full-screen picture, decoded at one quarter of
// its size, held as JPEG at quality 0.1, then decoded and encoded again at 0.1 for the
// upload. Against the floor of that work: libturbojpeg's own decode of the same photos
// at the same scale (750 × 1000) and encode at the same size and quality. Goal: at most
// 1.3 times the floor, with the peak resident memory below 200 MB.

#include <turbojpeg.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "classnews/PickedPictures.h"
#include "core/ResidentMemory.h"
#include "graphics/Jpeg.h"
#include "media/PhotoAsset.h"
#include "support/SideBySide.h"

namespace {

constexpr int kWidth = 3000;
constexpr int kHeight = 4000;
constexpr int kPhotos = 9;
constexpr int kUploadQuality = 10;  // libjpeg's scale for 0.1
// One quarter of the photo, as the picture is decoded for the screen.
constexpr int kScaledWidth = kWidth / 4;
constexpr int kScaledHeight = kHeight / 4;

// A photo with a camera's detail: a gradient under fine noise, stored at quality 92.
std::vector<std::uint8_t> cameraPhoto(int number) {
  platform::Bitmap image(kWidth, kHeight);
  std::mt19937 random(static_cast<unsigned>(number));
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      auto* p = image.pixel(x, y);
      const unsigned noise = random() % 24;
      p[0] = static_cast<std::uint8_t>(x * 200 / kWidth + noise);
      p[1] = static_cast<std::uint8_t>(y * 200 / kHeight + noise);
      p[2] = static_cast<std::uint8_t>(number * 20 + noise);
    }
  }
  return *platform::encodeJpeg(image, 0.92);
}

const std::vector<std::vector<std::uint8_t>>& photos() {
  static const auto all = [] {
    std::vector<std::vector<std::uint8_t>> files;
    for (int i = 1; i <= kPhotos; ++i) files.push_back(cameraPhoto(i));
    return files;
  }();
  return all;
}

// With `fitted`, the library makes a full-screen picture straight from the JPEG, as a
// phone's does; without, it decodes the whole photo and shrinks it.
platform::PhotoAssets libraryAssets(bool fitted) {
  platform::PhotoAssets assets;
  for (std::size_t i = 0; i < photos().size(); ++i) {
    const auto* file = &photos()[i];
    platform::PhotoAsset::MakePictureWithin within;
    if (fitted) within = [file](int w, int h) { return *platform::decodeJpegWithin(*file, w, h); };
    assets.push_back(std::make_shared<platform::PhotoAsset>(
        "photo-" + std::to_string(i), kWidth, kHeight, [file] { return *platform::decodeJpeg(*file); }, within));
  }
  return assets;
}

std::size_t postPictures(const platform::PhotoAssets& assets) {
  const PickedPictures held = pickAssets(assets, {375, 667});
  std::size_t bytes = 0;
  for (const platform::Bitmap& picture : uploadPictures(held)) {
    const auto jpeg = platform::encodeJpeg(picture, kPickedPictureQuality);
    bytes += jpeg ? jpeg->size() : 0;
  }
  return bytes;
}

std::size_t turboJpegDecodeEncode() {
  tjhandle decoder = tjInitDecompress();
  tjhandle encoder = tjInitCompress();
  std::vector<unsigned char> pixels(static_cast<std::size_t>(kScaledWidth) * kScaledHeight * 3);
  std::size_t bytes = 0;
  for (const auto& file : photos()) {
    tjDecompress2(decoder, file.data(), static_cast<unsigned long>(file.size()), pixels.data(), kScaledWidth, 0,
                  kScaledHeight, TJPF_RGB, 0);
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    tjCompress2(encoder, pixels.data(), kScaledWidth, 0, kScaledHeight, TJPF_RGB, &jpeg, &size, TJSAMP_420,
                kUploadQuality, 0);
    bytes += size;
    tjFree(jpeg);
  }
  tjDestroy(encoder);
  tjDestroy(decoder);
  return bytes;
}

// The peak resident memory of one post's pictures made alone, in MB; negative when the
// peak cannot be reset.
double peakMegabytes(const platform::PhotoAssets& assets) {
  if (!platform::resetPeakResidentMemory()) return -1;
  postPictures(assets);
  return static_cast<double>(platform::residentMemory().peakKB) / 1024.0;
}

}  // namespace

int main() {
  std::printf("%s\n", bench::machineLoad().c_str());
  photos();
  const auto fitted = libraryAssets(true);
  const auto whole = libraryAssets(false);
  std::printf("peak resident memory: %.0f MB from the JPEG, %.0f MB from the whole photo (goal below 200 MB)\n",
              peakMegabytes(fitted), peakMegabytes(whole));
  std::size_t bytes = 0;
  const bench::Side floor{"libturbojpeg", [&] { bytes += turboJpegDecodeEncode(); }};
  bench::print("post pictures (screen picture made from the JPEG) / libturbojpeg at one quarter",
               bench::compare({"from the JPEG", [&] { bytes += postPictures(fitted); }}, floor, 11), "<= 1.3");
  bench::print("post pictures (screen picture made from the whole photo) / libturbojpeg at one quarter",
               bench::compare({"from the whole photo", [&] { bytes += postPictures(whole); }}, floor, 11));
  if (bytes == 0) std::printf("nothing encoded\n");
  std::printf("%s\n", bench::machineLoad().c_str());
}
