/*
 * Encodes bitmaps to JPEG and decodes JPEG bytes back, using the TurboJPEG API with its handles
 * and output buffers held by owning pointers. Every decode first goes through readHeader, which
 * refuses empty input, unreadable headers and oversized claims, and hands back the decompressor it
 * used so that the pixels are decoded on the same handle. decodeJpegWithin lets the decoder scale
 * down as far as the target allows and leaves the exact fit to shrinkToFit. checkedJpegSize
 * decodes the whole stream at the smallest scale into a scratch buffer only to learn whether it
 * decodes.
 */
#include "graphics/Jpeg.h"

#include "graphics/Shrink.h"

#include <turbojpeg.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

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
  // Scales 0..1 to 1..100 by rounding: 0.1 gives 10, 1.7 is capped to 1.0 and gives 100, and 0.004
  // rounds to 0 and is raised to 1.
  return std::clamp(static_cast<int>(std::lround(std::min(quality, 1.0) * 100.0)), 1, 100);
}

// A decompressor that has read the header of `bytes`, with the size the header claims.
struct ReadHeader {
  TjHandle handle;
  JpegSize size;
};

std::optional<ReadHeader> readHeader(std::span<const std::uint8_t> bytes) {
  // TurboJPEG takes the length as unsigned long, so a span longer than that cannot be passed
  // without truncating it.
  if (bytes.empty() || bytes.size() > std::numeric_limits<unsigned long>::max()) return std::nullopt;
  TjHandle handle(tjInitDecompress());
  if (!handle) return std::nullopt;
  int width = 0;
  int height = 0;
  int subsampling = 0;
  int colorspace = 0;
  // The product is taken in long long because a header may claim 65535 × 65535, which overflows
  // int.
  if (tjDecompressHeader3(handle.get(), bytes.data(), static_cast<unsigned long>(bytes.size()), &width, &height,
                          &subsampling, &colorspace) != 0 ||
      width <= 0 || height <= 0 || static_cast<long long>(width) * height > kMaxDecodedPixels) {
    return std::nullopt;
  }
  // The handle is moved out with the size, because the header has been read on this decompressor
  // and the callers decompress with it.
  return ReadHeader{std::move(handle), {width, height}};
}

// The smallest scale the decoder offers (1/8 with libjpeg-turbo).
tjscalingfactor smallestScale() {
  int count = 0;
  const tjscalingfactor* factors = tjGetScalingFactors(&count);
  tjscalingfactor smallest{1, 1};
  for (int i = 0; i < count; ++i) {
    // Compares fractions by cross-multiplying: for 1/8 against 1/1, 1 × 1 < 1 × 8, so 1/8 is the
    // smaller.
    if (factors[i].num * smallest.denom < smallest.num * factors[i].denom) smallest = factors[i];
  }
  return smallest;
}

// The smallest scale the decoder offers at which `size` still covers `width` × `height`.
tjscalingfactor coveringScale(JpegSize size, int width, int height) {
  int count = 0;
  const tjscalingfactor* factors = tjGetScalingFactors(&count);
  tjscalingfactor best{1, 1};
  for (int i = 0; i < count; ++i) {
    const tjscalingfactor f = factors[i];
    const bool covers = TJSCALED(size.width, f) >= width && TJSCALED(size.height, f) >= height;
    // 1/1 always covers, since sizeWithin never enlarges. For a 4000 × 3000 picture fitted to 1000
    // × 1000, the target is 1000 × 750; 1/4 gives exactly that and covers it, but 1/8 gives 500 ×
    // 375 and does not, so 1/4 is chosen.
    if (covers && f.num * best.denom < best.num * f.denom) best = f;
  }
  return best;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> encodeJpeg(const Bitmap& image, double quality) {
  if (image.empty()) return std::nullopt;
  TjHandle handle(tjInitCompress());
  if (!handle) return std::nullopt;
  unsigned char* out = nullptr;
  unsigned long size = 0;
  // Any format other than RGBA is passed as RGB. A pitch of 0 means tightly packed rows of width ×
  // pixel size bytes.
  int format = image.format() == PixelFormat::rgba ? TJPF_RGBA : TJPF_RGB;
  int rc = tjCompress2(handle.get(), image.pixels().data(), image.width(), 0, image.height(), format, &out, &size,
                       TJSAMP_420, libjpegQuality(quality), TJFLAG_ACCURATEDCT);
  // The buffer is owned before rc is checked, so it is freed on the failure path too.
  TjBuffer owned(out);
  if (rc != 0 || !owned) return std::nullopt;
  // Copying into a vector lets the owned buffer go with tjFree here, so callers never free
  // TurboJPEG memory.
  return std::vector<std::uint8_t>(owned.get(), owned.get() + size);
}

std::optional<Bitmap> decodeJpeg(std::span<const std::uint8_t> bytes) {
  auto header = readHeader(bytes);
  if (!header) return std::nullopt;
  const auto [width, height] = header->size;
  Bitmap image(width, height, PixelFormat::rgb);
  if (tjDecompress2(header->handle.get(), bytes.data(), static_cast<unsigned long>(bytes.size()),
                    image.pixels().data(), width, 0, height, TJPF_RGB, TJFLAG_ACCURATEDCT) != 0) {
    return std::nullopt;
  }
  return image;
}

std::optional<Bitmap> decodeJpegWithin(std::span<const std::uint8_t> bytes, int maxWidth, int maxHeight) {
  auto header = readHeader(bytes);
  if (!header) return std::nullopt;
  const ShrunkSize target = sizeWithin(header->size.width, header->size.height, maxWidth, maxHeight);
  const tjscalingfactor scale = coveringScale(header->size, target.width, target.height);
  const int width = TJSCALED(header->size.width, scale);
  const int height = TJSCALED(header->size.height, scale);
  Bitmap image(width, height, PixelFormat::rgb);
  if (tjDecompress2(header->handle.get(), bytes.data(), static_cast<unsigned long>(bytes.size()),
                    image.pixels().data(), width, 0, height, TJPF_RGB, TJFLAG_ACCURATEDCT) != 0) {
    return std::nullopt;
  }
  // When the scaled decode already matches the target, shrinkToFit returns the image unchanged.
  return shrinkToFit(std::move(image), maxWidth, maxHeight);
}

std::optional<JpegSize> checkedJpegSize(std::span<const std::uint8_t> bytes) {
  auto header = readHeader(bytes);
  if (!header) return std::nullopt;
  // Computed once; a function-local static is initialised only once even when several threads
  // reach it.
  static const tjscalingfactor scale = smallestScale();
  const int width = TJSCALED(header->size.width, scale);
  const int height = TJSCALED(header->size.height, scale);
  // Three bytes per RGB pixel at the scaled size: 2500 × 2500 at 1/8 is 313 × 313, or 293,907
  // bytes.
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
  if (tjDecompress2(header->handle.get(), bytes.data(), static_cast<unsigned long>(bytes.size()), pixels.data(),
                    width, 0, height, TJPF_RGB, TJFLAG_FASTDCT | TJFLAG_FASTUPSAMPLE) != 0) {
    return std::nullopt;
  }
  // The full size from the header is returned, not the scaled size that was decoded.
  return header->size;
}

}  // namespace platform
