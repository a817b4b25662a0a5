#include "media/ImageDiskCache.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "core/AtomicFile.h"
#include "core/Digest.h"

namespace platform {

ImageDiskCache::ImageDiskCache(std::filesystem::path folder) : folder_(std::move(folder)) {
  std::error_code ignored;  // a folder that cannot be made shows as misses
  std::filesystem::create_directories(folder_, ignored);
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
  return writeFileAtomically(fileFor(url), std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace platform
