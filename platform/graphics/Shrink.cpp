/*
 * Fits a size into a box while keeping its proportions, then shrinks a bitmap to that size. Each
 * new pixel averages a rectangle of whole source pixels, whose bounds come from integer edges. The
 * pixels are gathered one output row at a time into per-channel sums.
 */
#include "graphics/Shrink.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace platform {

ShrunkSize sizeWithin(int width, int height, int maxWidth, int maxHeight) {
  if (maxWidth <= 0 || maxHeight <= 0 || (width <= maxWidth && height <= maxHeight)) return {width, height};
  // Both sides use the tighter ratio and are truncated: 4000 × 3000 into 1000 × 1000 uses 0.25 and
  // gives 1000 × 750, while 10000 × 1 into 100 × 100 gives a height of 0 that is raised to 1.
  const double scale = std::min(static_cast<double>(maxWidth) / width, static_cast<double>(maxHeight) / height);
  return {std::max(1, static_cast<int>(width * scale)), std::max(1, static_cast<int>(height * scale))};
}

Bitmap shrinkToFit(Bitmap image, int maxWidth, int maxHeight) {
  const ShrunkSize size = sizeWithin(image.width(), image.height(), maxWidth, maxHeight);
  if (image.empty() || (size.width == image.width() && size.height == image.height())) return image;

  const int channels = image.channels();
  const auto sourceWidth = static_cast<std::size_t>(image.width());
  // The first source column and row of each new column and row; the last entry ends the last box.
  auto edges = [](int from, int to) {
    std::vector<int> edge(static_cast<std::size_t>(to) + 1);
    // The product is taken in long long so that i × from cannot overflow int. For example,
    // edges(5, 2) gives 0, 2 and 5, which makes boxes 2 and 3 pixels wide.
    for (int i = 0; i <= to; ++i) edge[static_cast<std::size_t>(i)] = static_cast<int>(static_cast<long long>(i) * from / to);
    return edge;
  };
  const std::vector<int> columns = edges(image.width(), size.width);
  const std::vector<int> rows = edges(image.height(), size.height);

  Bitmap result(size.width, size.height, image.format());
  // Holds one output row: a run of channel sums for each output pixel, cleared before each row.
  std::vector<std::uint32_t> sums(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(channels));
  const std::uint8_t* source = image.pixels().data();
  std::uint8_t* target = result.pixels().data();
  for (int y = 0; y < size.height; ++y) {
    std::fill(sums.begin(), sums.end(), 0u);
    const int top = rows[static_cast<std::size_t>(y)];
    const int bottom = rows[static_cast<std::size_t>(y) + 1];
    for (int sy = top; sy < bottom; ++sy) {
      const std::uint8_t* line = source + static_cast<std::size_t>(sy) * sourceWidth * static_cast<std::size_t>(channels);
      for (int x = 0; x < size.width; ++x) {
        std::uint32_t* sum = &sums[static_cast<std::size_t>(x) * static_cast<std::size_t>(channels)];
        const int left = columns[static_cast<std::size_t>(x)];
        const int right = columns[static_cast<std::size_t>(x) + 1];
        for (int sx = left; sx < right; ++sx) {
          const std::uint8_t* p = line + static_cast<std::size_t>(sx) * static_cast<std::size_t>(channels);
          for (int c = 0; c < channels; ++c) sum[c] += p[c];
        }
      }
    }
    for (int x = 0; x < size.width; ++x) {
      // The count is never 0: when shrinking, the source side is at least the target side, so
      // consecutive edges differ by at least 1.
      const auto count = static_cast<std::uint32_t>((bottom - top) * (columns[static_cast<std::size_t>(x) + 1] -
                                                                      columns[static_cast<std::size_t>(x)]));
      const std::uint32_t* sum = &sums[static_cast<std::size_t>(x) * static_cast<std::size_t>(channels)];
      // Adding half the count rounds to the nearest value: a sum of 5 over 2 pixels gives (5 + 1)
      // / 2 = 3.
      for (int c = 0; c < channels; ++c) *target++ = static_cast<std::uint8_t>((sum[c] + count / 2) / count);
    }
  }
  return result;
}

}  // namespace platform
