#include "media/ImageDiskCache.h"

#include "core/Digest.h"
#include "core/PrivateFiles.h"

#include <fstream>
#include <functional>
#include <iterator>
#include <string_view>
#include <system_error>
#include <thread>

namespace platform {

namespace {

constexpr std::string_view kTemporaryMark = ".part";

bool isTemporary(const std::filesystem::path& file) { return file.extension().string().starts_with(kTemporaryMark); }

}  // namespace

ImageDiskCache::ImageDiskCache(std::filesystem::path folder) : folder_(std::move(folder)) {
  // A folder that cannot be made shows as misses.
  if (makePrivateFolder(folder_)) return;
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
    std::error_code ignored;  // what cannot be removed or narrowed is tried again next time
    if (isTemporary(it->path())) {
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
  // The temporary name carries the writing thread, so two writers never share one.
  std::filesystem::path target = fileFor(url);
  std::filesystem::path temporary = target;
  temporary += std::string(kTemporaryMark) + std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id()));
  std::error_code failed = writePrivateFile(temporary, bytes);
  if (!failed) std::filesystem::rename(temporary, target, failed);
  if (failed) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return false;
  }
  return true;
}

}  // namespace platform
