/*
 * Creates folders and files with owner-only modes through the POSIX calls, and narrows existing
 * ones by clearing every group and other bit while keeping the owner's, so 0644 becomes 0600 and
 * 0755 becomes 0700.
 */
#include "core/PrivateFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/FileDescriptor.h"

namespace platform {
namespace {

constexpr mode_t kOwnerBits = S_IRWXU;
constexpr mode_t kOthersBits = S_IRWXG | S_IRWXO;
constexpr mode_t kPrivateFileMode = S_IRUSR | S_IWUSR;
constexpr mode_t kPrivateFolderMode = S_IRWXU;

// Works through the open descriptor, so the mode checked and changed is that of the very file just
// opened or created.
std::error_code narrowOpen(int fd) {
  struct stat status {};
  if (::fstat(fd, &status) != 0) return lastSystemError();
  if ((status.st_mode & kOthersBits) == 0) return {};
  return ::fchmod(fd, status.st_mode & kOwnerBits) == 0 ? std::error_code() : lastSystemError();
}

}  // namespace

std::error_code makePrivateFolder(const std::filesystem::path& folder) {
  if (folder.has_parent_path()) {
    if (auto error = makeOwnerOnlyFolders(folder.parent_path())) return error;
  }
  // An existing path is accepted here, then checked below to be a folder before it is narrowed.
  if (::mkdir(folder.c_str(), kPrivateFolderMode) != 0 && errno != EEXIST) return lastSystemError();
  struct stat status {};
  if (::stat(folder.c_str(), &status) != 0) return lastSystemError();
  if (!S_ISDIR(status.st_mode)) return std::make_error_code(std::errc::not_a_directory);
  return narrowToOwner(folder);
}

std::error_code makeOwnerOnlyFolders(const std::filesystem::path& folder) {
  std::filesystem::path made;
  // Parts are joined one at a time, so "/a/b" tries "/", then "/a", then "/a/b"; an existing part
  // only has to be a folder and keeps its mode.
  for (const auto& part : folder) {
    made /= part;
    if (::mkdir(made.c_str(), kPrivateFolderMode) == 0) continue;
    if (errno != EEXIST) return lastSystemError();
    struct stat status {};
    if (::stat(made.c_str(), &status) != 0) return lastSystemError();
    if (!S_ISDIR(status.st_mode)) return std::make_error_code(std::errc::not_a_directory);
  }
  return {};
}

std::error_code makePrivateFile(const std::filesystem::path& file) {
  FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, kPrivateFileMode));
  if (!fd.isOpen()) return lastSystemError();
  return narrowOpen(fd.get());
}

std::error_code narrowToOwner(const std::filesystem::path& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return errno == ENOENT ? std::error_code() : lastSystemError();
  if ((status.st_mode & kOthersBits) == 0) return {};
  return ::chmod(path.c_str(), status.st_mode & kOwnerBits) == 0 ? std::error_code() : lastSystemError();
}

}  // namespace platform
