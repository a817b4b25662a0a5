#pragma once
// The general pasteboard: the one text a person copied last, which any screen may read
// back. Copying replaces what was there; nothing is kept across a process start.
//
// Safe from any thread.

#include <mutex>
#include <optional>
#include <string>

namespace platform {

class Pasteboard {
 public:
  static Pasteboard& general();
  Pasteboard(const Pasteboard&) = delete;
  Pasteboard& operator=(const Pasteboard&) = delete;

  void setString(std::string text);
  // What was copied last; none before anything was.
  std::optional<std::string> string() const;
  // How many times something was copied since the last clear (a copy of the same text
  // again counts).
  std::size_t changeCount() const;
  // Empty again (the application's reset does it).
  void clear();

 private:
  Pasteboard() = default;

  mutable std::mutex mutex_;
  std::optional<std::string> text_;
  std::size_t changes_ = 0;
};

}  // namespace platform
