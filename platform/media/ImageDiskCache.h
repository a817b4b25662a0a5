#pragma once
// The web pictures kept on disk: one file per address in one folder, named by the
// SHA-256 of the address in hexadecimal, holding the bytes as fetched. Safe to use
// from any thread.
//
// A write goes to a temporary file that is then renamed, so a write cut short never
// leaves a partial picture under a cached name, and the temporary files a killed
// process left are removed when a cache is made over the folder. (A cache made over
// a folder another one is writing in removes that one's writes in progress: they
// fail, and their pictures are fetched again next time.)
//
// The pictures are of people: the folder is owner-only (0700) and so is every file
// (0600); a folder or files found wider are narrowed when a cache is made.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

class ImageDiskCache {
 public:
  // Makes the folder when it is missing; if it cannot be made, reads miss and
  // writes fail.
  explicit ImageDiskCache(std::filesystem::path folder);

  const std::filesystem::path& folder() const { return folder_; }
  std::filesystem::path fileFor(const std::string& url) const;

  // None when nothing is kept for `url` or it cannot be read.
  std::optional<std::vector<std::uint8_t>> read(const std::string& url) const;
  // False when the file could not be written; nothing of it is left then.
  bool write(const std::string& url, std::span<const std::uint8_t> bytes) const;

 private:
  std::filesystem::path folder_;
};

}  // namespace platform
