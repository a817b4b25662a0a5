#pragma once

#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace platform {

// The error errno holds now, as an error code.
inline std::error_code lastSystemError() { return {errno, std::generic_category()}; }

// An open file descriptor, closed when it goes.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  int get() const { return fd_; }
  bool isOpen() const { return fd_ >= 0; }
  // Closes it now, reporting what close reports: a late write error shows here.
  std::error_code close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0 ? std::error_code() : lastSystemError();
  }

 private:
  int fd_;
};

}  // namespace platform
