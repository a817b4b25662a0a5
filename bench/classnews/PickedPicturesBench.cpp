// Nine 3000 × 4000 library photos (JPEG, as a camera stores them) turned into the
// pictures a post uploads: each photo's full-screen picture held as JPEG at quality
// 0.1, then decoded and encoded again at 0.1 for the upload. Against the floor of
// libturbojpeg decoding and encoding the same photos once at the same quality. Goal:
// at most 1.3 times the floor, with the peak resident memory below 200 MB.

#include <benchmark/benchmark.h>
#include <turbojpeg.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "classnews/PickedPictures.h"
#include "core/ResidentMemory.h"
#include "graphics/Jpeg.h"
#include "media/PhotoAsset.h"

namespace {

constexpr int kWidth = 3000;
constexpr int kHeight = 4000;
constexpr int kPhotos = 9;
constexpr int kUploadQuality = 10;  // libjpeg's scale for 0.1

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

template <class Run>
void measure(benchmark::State& state, Run run) {
  photos();
  if (!platform::resetPeakResidentMemory()) state.SkipWithError("the peak resident memory cannot be reset");
  for (auto _ : state) run();
  state.counters["peak_MB"] = static_cast<double>(platform::residentMemory().peakKB) / 1024.0;
}

void PostPictures(benchmark::State& state) {
  const platform::PhotoAssets assets = libraryAssets(state.range(0) == 1);
  measure(state, [&] {
    const PickedPictures held = pickAssets(assets, {375, 667});
    for (const platform::Bitmap& picture : uploadPictures(held)) {
      benchmark::DoNotOptimize(platform::encodeJpeg(picture, kPickedPictureQuality));
    }
  });
}
// Argument 1: the library makes full-screen pictures from the JPEG; 0: from the whole photo.
BENCHMARK(PostPictures)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(5);

void TurboJpegDecodeEncode(benchmark::State& state) {
  measure(state, [] {
    tjhandle decoder = tjInitDecompress();
    tjhandle encoder = tjInitCompress();
    std::vector<unsigned char> pixels(static_cast<std::size_t>(kWidth) * kHeight * 3);
    for (const auto& file : photos()) {
      tjDecompress2(decoder, file.data(), static_cast<unsigned long>(file.size()), pixels.data(), kWidth, 0, kHeight,
                    TJPF_RGB, 0);
      unsigned char* jpeg = nullptr;
      unsigned long size = 0;
      tjCompress2(encoder, pixels.data(), kWidth, 0, kHeight, TJPF_RGB, &jpeg, &size, TJSAMP_420, kUploadQuality, 0);
      benchmark::DoNotOptimize(jpeg);
      tjFree(jpeg);
    }
    tjDestroy(encoder);
    tjDestroy(decoder);
  });
}
BENCHMARK(TurboJpegDecodeEncode)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
