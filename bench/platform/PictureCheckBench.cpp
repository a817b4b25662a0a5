// Checking a web picture of 2500 × 2500 (a 4.8 MB JPEG) before it is shown: the
// image loader's check, which decodes at one eighth of the size, against a whole
// decode. The goal is the memory: "rise_MB" is how far the process's peak resident
// memory rose above where it stood when the timing began.

#include <cstdint>
#include <cstdio>
#include <vector>

#include "core/ResidentMemory.h"
#include "graphics/Jpeg.h"
#include "media/PictureSize.h"
#include "support/SideBySide.h"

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

// How far the peak resident memory rises, in MB, while `check` runs on the photo alone;
// negative when the peak cannot be reset.
template <class Check>
double riseMegabytes(Check check) {
  const auto& bytes = photo();
  if (!platform::resetPeakResidentMemory()) return -1;
  const long before = platform::residentMemory().nowKB;
  check(bytes);
  return static_cast<double>(platform::residentMemory().peakKB - before) / 1024.0;
}

}  // namespace

int main() {
  std::printf("%s\n", bench::machineLoad().c_str());
  photo();
  // The check first: the peak only rises, and the whole decode's is the higher.
  const double checkRise = riseMegabytes(platform::pictureSize);
  const double decodeRise = riseMegabytes(platform::decodeJpeg);
  std::printf("peak memory rise: %.1f MB for the check, %.1f MB for a whole decode\n", checkRise, decodeRise);
  std::size_t seen = 0;
  bench::print("picture check / whole decode",
               bench::compare({"check", [&] { seen += platform::pictureSize(photo()) ? 1 : 0; }},
                              {"whole decode", [&] { seen += platform::decodeJpeg(photo()) ? 1 : 0; }}, 11));
  if (seen == 0) std::printf("nothing decoded\n");
  std::printf("%s\n", bench::machineLoad().c_str());
}
