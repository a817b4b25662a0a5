#include "core/PrivateFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {
namespace {

constexpr mode_t kOwnerBits = S_IRWXU;
constexpr mode_t kOthersBits = S_IRWXG | S_IRWXO;
constexpr mode_t kPrivateFileMode = S_IRUSR | S_IWUSR;
constexpr mode_t kPrivateFolderMode = S_IRWXU;

std::error_code lastError() { return {errno, std::generic_category()}; }

// An open file descriptor, closed when it goes.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  int get() const { return fd_; }
  bool isOpen() const { return fd_ >= 0; }
  // Closes now: a late write error shows here.
  std::error_code close() {
    int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0 ? std::error_code() : lastError();
  }

 private:
  int fd_;
};

std::error_code narrowOpen(int fd) {
  struct stat status {};
  if (::fstat(fd, &status) != 0) return lastError();
  if ((status.st_mode & kOthersBits) == 0) return {};
  return ::fchmod(fd, status.st_mode & kOwnerBits) == 0 ? std::error_code() : lastError();
}

}  // namespace

std::error_code makePrivateFolder(const std::filesystem::path& folder) {
  std::error_code error;
  if (folder.has_parent_path()) std::filesystem::create_directories(folder.parent_path(), error);
  if (error) return error;
  if (::mkdir(folder.c_str(), kPrivateFolderMode) != 0 && errno != EEXIST) return lastError();
  struct stat status {};
  if (::stat(folder.c_str(), &status) != 0) return lastError();
  if (!S_ISDIR(status.st_mode)) return std::make_error_code(std::errc::not_a_directory);
  return narrowToOwner(folder);
}

std::error_code makePrivateFile(const std::filesystem::path& file) {
  Descriptor fd(::open(file.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, kPrivateFileMode));
  if (!fd.isOpen()) return lastError();
  return narrowOpen(fd.get());
}

std::error_code narrowToOwner(const std::filesystem::path& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return errno == ENOENT ? std::error_code() : lastError();
  if ((status.st_mode & kOthersBits) == 0) return {};
  return ::chmod(path.c_str(), status.st_mode & kOwnerBits) == 0 ? std::error_code() : lastError();
}

}  // namespace platform
