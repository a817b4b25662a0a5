// Checking a web picture of 2500 × 2500 (a 4.8 MB JPEG) before it is shown: the
// image loader's check, which decodes at one eighth of the size, against a whole
// decode. The goal is the memory: "rise_MB" is how far the process's peak resident
// memory rose above where it stood when the timing began.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "core/ResidentMemory.h"
#include "graphics/Jpeg.h"
#include "media/PictureSize.h"

namespace {

constexpr int kSide = 2500;

// A busy picture, so that its JPEG is as large as a photo of that size.
const std::vector<std::uint8_t>& photo() {
  static const std::vector<std::uint8_t> bytes = [] {
    platform::Bitmap picture(kSide, kSide);
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) {
        auto* p = picture.pixel(x, y);
        for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>((x * 7 + y * 13 + c * 5) & 0xff);
      }
    }
    return *platform::encodeJpeg(picture, 0.9);
  }();
  return bytes;
}

// Runs `check` on the photo for the timing loop and reports how far memory rose.
template <class Check>
void measure(benchmark::State& state, Check check) {
  const auto& bytes = photo();
  if (!platform::resetPeakResidentMemory()) state.SkipWithError("the peak resident memory cannot be reset");
  const long before = platform::residentMemory().nowKB;
  for (auto _ : state) benchmark::DoNotOptimize(check(bytes));
  state.counters["rise_MB"] = static_cast<double>(platform::residentMemory().peakKB - before) / 1024.0;
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

void CheckPictureSize(benchmark::State& state) { measure(state, platform::pictureSize); }
// A fixed count, so that each runs once in the process and its rise is its own.
BENCHMARK(CheckPictureSize)->Unit(benchmark::kMillisecond)->Iterations(20);

void DecodeWholePicture(benchmark::State& state) { measure(state, platform::decodeJpeg); }
BENCHMARK(DecodeWholePicture)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
