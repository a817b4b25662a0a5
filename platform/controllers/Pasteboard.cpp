/*
 * Keeps one process-wide copied text and a count of copies since the last clear, with every access
 * taken under the same mutex.
 */
#include "controllers/Pasteboard.h"

namespace platform {

Pasteboard& Pasteboard::general() {
  // A function-local static, built once on the first call.
  static Pasteboard board;
  return board;
}

void Pasteboard::setString(std::string text) {
  std::lock_guard lock(mutex_);
  text_ = std::move(text);
  ++changes_;
}

std::optional<std::string> Pasteboard::string() const {
  std::lock_guard lock(mutex_);
  return text_;
}

std::size_t Pasteboard::changeCount() const {
  std::lock_guard lock(mutex_);
  return changes_;
}

void Pasteboard::clear() {
  std::lock_guard lock(mutex_);
  text_.reset();
  changes_ = 0;
}

}  // namespace platform
