#include "graphics/Jpeg.h"

#include <turbojpeg.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace platform {
namespace {

struct HandleCloser {
  void operator()(void* handle) const { tjDestroy(handle); }
};
using TjHandle = std::unique_ptr<void, HandleCloser>;

struct BufferFree {
  void operator()(unsigned char* buffer) const { tjFree(buffer); }
};
using TjBuffer = std::unique_ptr<unsigned char, BufferFree>;

// A header may claim any size up to 65535 × 65535; a picture of the app never
// comes near this, so a larger claim is refused before memory is taken for it.
constexpr long long kMaxDecodedPixels = 50'000'000;

int libjpegQuality(double quality) {
  if (!(quality > 0.0)) return 1;  // NaN and everything at or below 0
  return std::clamp(static_cast<int>(std::lround(std::min(quality, 1.0) * 100.0)), 1, 100);
}

}  // namespace

std::optional<std::vector<std::uint8_t>> encodeJpeg(const Bitmap& image, double quality) {
  if (image.empty()) return std::nullopt;
  TjHandle handle(tjInitCompress());
  if (!handle) return std::nullopt;
  unsigned char* out = nullptr;
  unsigned long size = 0;
  int format = image.format() == PixelFormat::rgba ? TJPF_RGBA : TJPF_RGB;
  int rc = tjCompress2(handle.get(), image.pixels().data(), image.width(), 0, image.height(), format, &out, &size,
                       TJSAMP_420, libjpegQuality(quality), TJFLAG_ACCURATEDCT);
  TjBuffer owned(out);
  if (rc != 0 || !owned) return std::nullopt;
  return std::vector<std::uint8_t>(owned.get(), owned.get() + size);
}

std::optional<Bitmap> decodeJpeg(std::span<const std::uint8_t> bytes) {
  if (bytes.empty() || bytes.size() > std::numeric_limits<unsigned long>::max()) return std::nullopt;
  TjHandle handle(tjInitDecompress());
  if (!handle) return std::nullopt;
  int width = 0;
  int height = 0;
  int subsampling = 0;
  int colorspace = 0;
  if (tjDecompressHeader3(handle.get(), bytes.data(), static_cast<unsigned long>(bytes.size()), &width, &height,
                          &subsampling, &colorspace) != 0 ||
      width <= 0 || height <= 0 || static_cast<long long>(width) * height > kMaxDecodedPixels) {
    return std::nullopt;
  }
  Bitmap image(width, height, PixelFormat::rgb);
  if (tjDecompress2(handle.get(), bytes.data(), static_cast<unsigned long>(bytes.size()), image.pixels().data(),
                    width, 0, height, TJPF_RGB, TJFLAG_ACCURATEDCT) != 0) {
    return std::nullopt;
  }
  return image;
}

}  // namespace platform
