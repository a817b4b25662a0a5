/*
 * Writes the bytes to a unique temporary file next to the target, flushes and closes it, renames
 * it over the target, then flushes the folder so the rename also reaches the disk. Any failure
 * before the rename takes effect removes the temporary file and returns the error.
 */
#include "core/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/FileDescriptor.h"

namespace platform {

namespace {

constexpr std::string_view kNewFileMark = ".part";

std::error_code writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return lastSystemError();
    // A short write is normal; the remainder goes out on the next turn of the loop.
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return {};
}

// Writes and flushes the new file; the caller renames it.
std::error_code fillNewFile(FileDescriptor& file, std::string_view bytes) {
  if (auto e = writeAll(file.get(), bytes)) return e;
  if (::fsync(file.get()) != 0) return lastSystemError();
  return file.close();
}

}  // namespace

std::error_code writeFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
  std::string pattern = path.string() + std::string(kNewFileMark) + "XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  // mkostemp replaces the six trailing X's in place, so it needs a writable NUL-terminated buffer.
  name.push_back('\0');
  FileDescriptor file(::mkostemp(name.data(), O_CLOEXEC));  // made with mode 0600
  if (file.get() < 0) return lastSystemError();
  std::error_code error = fillNewFile(file, bytes);
  if (!error && std::rename(name.data(), path.c_str()) != 0) error = lastSystemError();
  if (error) {
    ::unlink(name.data());
    return error;
  }
  auto folder = path.parent_path();
  FileDescriptor directory(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (directory.get() >= 0) ::fsync(directory.get());  // the rename is in place either way
  return {};
}

bool isAtomicWriteLeftover(const std::filesystem::path& file) {
  // For example "UserDefaults.json.partQx81Ab" has the extension ".partQx81Ab", which matches.
  return file.extension().string().starts_with(kNewFileMark);
}

}  // namespace platform
