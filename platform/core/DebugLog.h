#pragma once
// The debug log. Replies carry passwords and tokens, so it writes nothing unless a
// developer switches it on with POND_DEBUG_LOG=1; tests capture it with LogCapture.

#include <string>
#include <string_view>
#include <vector>

namespace platform {

void debugLog(std::string_view line);
bool debugLogEnabled();

// While one lives, every debug line is kept (and not printed) so a test can read it.
// Lines may come from any thread. Captures do not nest: the latest one made keeps the
// lines, and none does once it is gone.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> lines() const;
  bool contains(std::string_view text) const;

 private:
  friend void debugLog(std::string_view line);
  std::vector<std::string> lines_;  // guarded by the log's own lock
};

}  // namespace platform
