#pragma once
// A fresh, empty folder under the system's temporary folder, removed with everything
// in it when the object goes.

#include <filesystem>
#include <string>

namespace platform {

class TemporaryDirectory {
 public:
  // The folder's name starts with `prefix`; throws std::filesystem::filesystem_error
  // when it cannot be made.
  explicit TemporaryDirectory(const std::string& prefix);
  ~TemporaryDirectory();
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace platform
