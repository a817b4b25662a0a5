#pragma once
// The web pictures kept on disk: one file per address in one folder, named by the
// SHA-256 of the address in hexadecimal, holding the bytes as fetched. Safe to use
// from any thread.
//
// The folder holds at most `capacityBytes` of pictures: a write that would pass them
// removes the least recently used pictures first (a read or a write is a use), and a
// picture larger than the whole bound is not kept. A use also sets the file's time, so
// the order holds across runs: a cache made over a folder takes it from the files'
// times, and removes the oldest when they are more than the bound.
//
// A write goes to a temporary file that is then renamed, so a write cut short never
// leaves a partial picture under a cached name, and the temporary files a killed
// process left are removed when a cache is made over the folder. (A cache made over
// a folder another one is writing in removes that one's writes in progress: they
// fail, and their pictures are fetched again next time.)
//
// The pictures are of people: the folder is owner-only (0700) and so is every file
// (0600); a folder or files found wider are narrowed when a cache is made.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <list>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

class ImageDiskCache {
 public:
  static constexpr std::size_t kDefaultCapacityBytes = 128 * 1024 * 1024;

  // Makes the folder when it is missing; if it cannot be made, reads miss and
  // writes fail.
  explicit ImageDiskCache(std::filesystem::path folder, std::size_t capacityBytes = kDefaultCapacityBytes);

  const std::filesystem::path& folder() const { return folder_; }
  std::filesystem::path fileFor(const std::string& url) const;
  std::size_t capacity() const { return capacity_; }
  // What the pictures kept take.
  std::size_t bytes() const;

  // None when nothing is kept for `url` or it cannot be read.
  std::optional<std::vector<std::uint8_t>> read(const std::string& url) const;
  // False when the file could not be written, or is larger than the bound; nothing of
  // it is left then.
  bool write(const std::string& url, std::span<const std::uint8_t> bytes) const;

 private:
  struct Entry {
    std::string name;
    std::size_t bytes;
  };
  using Entries = std::list<Entry>;  // the most recently used first

  // With the lock held: `name` becomes the most recently used, taking `bytes`.
  void markUsed(const std::string& name, std::size_t bytes) const;
  // With the lock held: removes the least recently used until the whole fits.
  void evictToFit() const;
  void forget(Entries::iterator entry) const;

  std::filesystem::path folder_;
  std::size_t capacity_;
  mutable std::mutex mutex_;
  mutable Entries entries_;
  mutable std::unordered_map<std::string, Entries::iterator> index_;
  mutable std::size_t bytes_ = 0;
};

}  // namespace platform
