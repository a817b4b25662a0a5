/*
 * Keeps images in a most-recently-used-first list, with a hash index from address to list node and
 * a running byte total. use moves a hit to the front, and keep evicts from the back until the new
 * cost fits.
 */
#include "media/ImageMemoryCache.h"

#include <cmath>
#include <iterator>
#include <limits>

namespace platform {

std::optional<Image> ImageMemoryCache::use(const std::string& url) {
  auto found = index_.find(url);
  if (found == index_.end()) return std::nullopt;
  // splice keeps the node and its iterator, so the index needs no update.
  entries_.splice(entries_.begin(), entries_, found->second);
  return found->second->image;
}

std::optional<Image> ImageMemoryCache::peek(const std::string& url) const {
  auto found = index_.find(url);
  if (found == index_.end()) return std::nullopt;
  return found->second->image;
}

void ImageMemoryCache::keep(const std::string& url, const Image& image) {
  // An existing entry is dropped first, so replacing it does not count it twice; a replacement too
  // costly to keep leaves no entry at all.
  if (auto found = index_.find(url); found != index_.end()) drop(found->second);
  const std::size_t cost = costOf(image);
  if (cost > capacity_) return;
  while (bytes_ + cost > capacity_) drop(std::prev(entries_.end()));
  entries_.push_front({url, image, cost});
  index_.emplace(url, entries_.begin());
  bytes_ += cost;
}

std::size_t ImageMemoryCache::costOf(const Image& image) {
  // In floating point first: a PNG header may claim 2^31 × 2^31 pixels.
  constexpr auto kLargest = std::numeric_limits<std::size_t>::max();
  const double width = std::ceil(image.size.width);
  const double height = std::ceil(image.size.height);
  if (!std::isfinite(width) || !std::isfinite(height)) return kLargest;
  // Negative sides count as 0; a 10.2 by 3 image costs 11 × 3 × kBytesPerPixel.
  const double cost = std::fmax(width, 0.0) * std::fmax(height, 0.0) * static_cast<double>(kBytesPerPixel);
  if (!(cost < static_cast<double>(kLargest))) return kLargest;
  return static_cast<std::size_t>(cost);
}

std::vector<std::string> ImageMemoryCache::addresses() const {
  std::vector<std::string> urls;
  urls.reserve(entries_.size());
  for (const Entry& entry : entries_) urls.push_back(entry.url);
  return urls;
}

void ImageMemoryCache::drop(std::list<Entry>::iterator entry) {
  bytes_ -= entry->cost;
  index_.erase(entry->url);
  entries_.erase(entry);
}

}  // namespace platform
