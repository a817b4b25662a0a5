/*
 * Makes a uniquely named folder with mkdtemp from a pattern under the system temporary folder, and
 * removes it recursively on destruction.
 */
#include "core/TemporaryDirectory.h"

#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <vector>

namespace platform {

TemporaryDirectory::TemporaryDirectory(const std::string& prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  // mkdtemp rewrites the trailing XXXXXX in place, so it needs a writable, NUL-terminated copy.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (::mkdtemp(name.data()) == nullptr) {
    throw std::filesystem::filesystem_error("cannot make a temporary folder", pattern,
                                            std::error_code(errno, std::generic_category()));
  }
  path_ = name.data();
}

TemporaryDirectory::~TemporaryDirectory() {
  std::error_code ignored;  // a folder already gone is fine
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace platform
