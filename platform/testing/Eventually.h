#pragma once
// For tests over real threads and sockets: waits for a condition, looking every few
// milliseconds, up to a generous limit.

#include <chrono>
#include <functional>
#include <thread>

namespace platform {

// True once `done` holds; false when `limit` passed first.
inline bool eventually(const std::function<bool()>& done,
                       std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

}  // namespace platform
