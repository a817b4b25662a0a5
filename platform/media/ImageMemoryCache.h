#pragma once
// The image loader's memory cache: pictures by address, bounded by bytes, the least
// recently used going first when a new one needs the room.
//
// A picture counts at what its decoded pixels take on a device, 4 bytes a pixel (a
// 2500 × 2500 picture: 25 MB), which is what a device's memory cache pays for it;
// here a picture is only its name and size, so the bound decides what a view gets at
// once and what is read from disk again, as it would on the phone. A picture larger
// than the whole bound is never kept. Use it from one thread.

#include <cstddef>
#include <list>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "views/Image.h"

namespace platform {

class ImageMemoryCache {
 public:
  static constexpr std::size_t kBytesPerPixel = 4;

  explicit ImageMemoryCache(std::size_t capacityBytes) : capacity_(capacityBytes) {}

  // The picture kept for `url`, which becomes the most recently used.
  std::optional<Image> use(const std::string& url);
  // The picture kept for `url`, its recency unchanged.
  std::optional<Image> peek(const std::string& url) const;
  // Keeps `image` for `url` as the most recently used, in place of what was kept for
  // it, and drops the least recently used until the whole fits the bound. A picture
  // larger than the bound is not kept, and what was kept for `url` goes.
  void keep(const std::string& url, const Image& image);

  // What a picture counts for; the largest count when its size is not finite.
  static std::size_t costOf(const Image& image);
  std::size_t bytes() const { return bytes_; }
  std::size_t capacity() const { return capacity_; }
  // The addresses kept, the most recently used first.
  std::vector<std::string> addresses() const;

 private:
  struct Entry {
    std::string url;
    Image image;
    std::size_t cost;
  };
  void drop(std::list<Entry>::iterator entry);

  std::size_t capacity_;
  std::size_t bytes_ = 0;
  std::list<Entry> entries_;  // the most recently used first
  std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

}  // namespace platform
