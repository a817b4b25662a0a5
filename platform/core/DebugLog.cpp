#include "core/DebugLog.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace platform {
namespace {

// Guards the hooked capture and every append to it, so a capture that is going away
// waits for a line being written from another thread, and none reaches it after.
std::mutex captureMutex;
LogCapture* capture = nullptr;

bool enabledByEnvironment() {
  static const bool enabled = [] {
    const char* v = std::getenv("POND_DEBUG_LOG");
    return v != nullptr && std::strcmp(v, "") != 0 && std::strcmp(v, "0") != 0;
  }();
  return enabled;
}

}  // namespace

bool debugLogEnabled() {
  if (enabledByEnvironment()) return true;
  std::lock_guard lock(captureMutex);
  return capture != nullptr;
}

void debugLog(std::string_view line) {
  {
    std::lock_guard lock(captureMutex);
    if (capture != nullptr) {
      capture->lines_.emplace_back(line);
      return;
    }
  }
  if (enabledByEnvironment()) std::fprintf(stderr, "[pondlet] %.*s\n", static_cast<int>(line.size()), line.data());
}

LogCapture::LogCapture() {
  std::lock_guard lock(captureMutex);
  capture = this;
}

LogCapture::~LogCapture() {
  std::lock_guard lock(captureMutex);
  if (capture == this) capture = nullptr;
}

std::vector<std::string> LogCapture::lines() const {
  std::lock_guard lock(captureMutex);
  return lines_;
}

bool LogCapture::contains(std::string_view text) const {
  std::lock_guard lock(captureMutex);
  for (const auto& l : lines_) {
    if (l.find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace platform
