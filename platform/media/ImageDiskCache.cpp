#include "media/ImageDiskCache.h"

#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>

#include "core/AtomicFile.h"
#include "core/Digest.h"
#include "core/PrivateFiles.h"

namespace platform {

ImageDiskCache::ImageDiskCache(std::filesystem::path folder) : folder_(std::move(folder)) {
  // A folder that cannot be made shows as misses.
  if (makePrivateFolder(folder_)) return;
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
    std::error_code ignored;  // what cannot be removed or narrowed is tried again next time
    if (isAtomicWriteLeftover(it->path())) {
      std::filesystem::remove(it->path(), ignored);
    } else {
      narrowToOwner(it->path());
    }
  }
}

std::filesystem::path ImageDiskCache::fileFor(const std::string& url) const { return folder_ / sha256Hex(url); }

std::optional<std::vector<std::uint8_t>> ImageDiskCache::read(const std::string& url) const {
  std::ifstream in(fileFor(url), std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

bool ImageDiskCache::write(const std::string& url, std::span<const std::uint8_t> bytes) const {
  return !writeFileAtomically(fileFor(url),
                              std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace platform
