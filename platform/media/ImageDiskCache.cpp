#include "media/ImageDiskCache.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>
#include <utility>

#include "core/AtomicFile.h"
#include "core/Digest.h"
#include "core/PrivateFiles.h"

namespace platform {

namespace fs = std::filesystem;

ImageDiskCache::ImageDiskCache(fs::path folder, std::size_t capacityBytes)
    : folder_(std::move(folder)), capacity_(capacityBytes) {
  // A folder that cannot be made shows as misses.
  if (makePrivateFolder(folder_)) return;
  std::vector<std::pair<fs::file_time_type, Entry>> found;
  std::error_code error;
  for (fs::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
    std::error_code ignored;  // what cannot be removed, narrowed or measured is tried again next time
    if (isAtomicWriteLeftover(it->path())) {
      fs::remove(it->path(), ignored);
      continue;
    }
    narrowToOwner(it->path());
    const auto size = fs::file_size(it->path(), ignored);
    const auto time = fs::last_write_time(it->path(), ignored);
    if (!ignored) found.push_back({time, Entry{it->path().filename().string(), static_cast<std::size_t>(size)}});
  }
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::lock_guard lock(mutex_);
  for (auto& [time, entry] : found) markUsed(entry.name, entry.bytes);
  evictToFit();
}

fs::path ImageDiskCache::fileFor(const std::string& url) const { return folder_ / sha256Hex(url); }

std::size_t ImageDiskCache::bytes() const {
  std::lock_guard lock(mutex_);
  return bytes_;
}

std::optional<std::vector<std::uint8_t>> ImageDiskCache::read(const std::string& url) const {
  const fs::path file = fileFor(url);
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  std::lock_guard lock(mutex_);
  std::error_code ignored;  // what cannot be set or found is a use seen by this run only
  // Removed meanwhile to make room: the bytes read are still good, but nothing is kept.
  if (!fs::exists(file, ignored)) return bytes;
  fs::last_write_time(file, fs::file_time_type::clock::now(), ignored);
  markUsed(file.filename().string(), bytes.size());
  evictToFit();  // one written by another cache over the folder may have been counted now
  return bytes;
}

bool ImageDiskCache::write(const std::string& url, std::span<const std::uint8_t> bytes) const {
  if (bytes.size() > capacity_) return false;
  const fs::path file = fileFor(url);
  std::lock_guard lock(mutex_);
  if (writeFileAtomically(file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))) {
    return false;
  }
  markUsed(file.filename().string(), bytes.size());
  evictToFit();
  return true;
}

void ImageDiskCache::markUsed(const std::string& name, std::size_t bytes) const {
  if (auto found = index_.find(name); found != index_.end()) forget(found->second);
  entries_.push_front({name, bytes});
  index_.emplace(name, entries_.begin());
  bytes_ += bytes;
}

void ImageDiskCache::evictToFit() const {
  while (bytes_ > capacity_ && !entries_.empty()) {
    const auto oldest = std::prev(entries_.end());
    std::error_code ignored;  // a file that cannot be removed is no longer counted either way
    fs::remove(folder_ / oldest->name, ignored);
    forget(oldest);
  }
}

void ImageDiskCache::forget(Entries::iterator entry) const {
  bytes_ -= entry->bytes;
  index_.erase(entry->name);
  entries_.erase(entry);
}

}  // namespace platform
