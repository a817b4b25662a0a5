#include "core/DebugLog.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

std::atomic<LogCapture*> capture{nullptr};

}  // namespace

bool debugLogEnabled() {
  static const bool enabled = [] {
    const char* v = std::getenv("POND_DEBUG_LOG");
    return v != nullptr && std::strcmp(v, "") != 0 && std::strcmp(v, "0") != 0;
  }();
  return enabled || capture.load() != nullptr;
}

void debugLog(std::string_view line) {
  if (LogCapture* c = capture.load()) {
    std::lock_guard lock(c->mutex_);
    c->lines_.emplace_back(line);
    return;
  }
  if (debugLogEnabled()) std::fprintf(stderr, "[pondlet] %.*s\n", static_cast<int>(line.size()), line.data());
}

LogCapture::LogCapture() { capture.store(this); }

LogCapture::~LogCapture() { capture.store(nullptr); }

std::vector<std::string> LogCapture::lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

bool LogCapture::contains(std::string_view text) const {
  std::lock_guard lock(mutex_);
  for (const auto& l : lines_) {
    if (l.find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace platform
