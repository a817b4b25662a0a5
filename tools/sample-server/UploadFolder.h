#pragma once
// Where the sample server keeps uploaded pictures: the "upload" folder of the folder
// its data is kept in, so the pictures last from run to run as the data does; or,
// while the data lives in memory only, a fresh folder under the system's temporary
// folder, removed with everything in it when the server goes away.
//
// A picture is stored under a random name, so an address the app cached from an
// earlier run never names a later picture. Not thread-safe: the service calls it one
// request at a time.

#include <filesystem>
#include <optional>
#include <random>
#include <string>

#include "core/TemporaryDirectory.h"

namespace sampleserver {

struct StoredPicture {
  std::string bytes;
  std::string contentType;  // "image/jpeg" or "image/png"
};

class UploadFolder {
 public:
  // The path every stored picture's address starts with.
  static constexpr const char* kPrefix = "upload/";

  // In `keptIn` / "upload" (made when missing), else in a temporary folder. Throws
  // std::filesystem::filesystem_error (a std::runtime_error) when no folder can be made.
  explicit UploadFolder(const std::optional<std::filesystem::path>& keptIn = std::nullopt);
  UploadFolder(const UploadFolder&) = delete;
  UploadFolder& operator=(const UploadFolder&) = delete;

  // Whether `bytes` start as a JPEG or a PNG picture does.
  static bool isPicture(const std::string& bytes);

  // Stores a JPEG or PNG picture (known by its first bytes, whatever its part was
  // called) and returns its address relative to the base URL ("upload/….jpg"); none
  // for anything else, or when it cannot be written.
  std::optional<std::string> store(const std::string& bytes);
  // The picture at an address store() returned; none for any other path.
  std::optional<StoredPicture> find(const std::string& path) const;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::optional<platform::TemporaryDirectory> temporary_;  // removed with what it holds when the server stops
  std::filesystem::path path_;
  std::mt19937_64 random_;
};

}  // namespace sampleserver
