#pragma once
// Holds a kit's thread until released, so a test orders what runs there.

#include <condition_variable>
#include <mutex>

#include "kits/IMKit.h"

namespace platform {

class KitThreadHold {
 public:
  explicit KitThreadHold(IMKit& kit) {
    kit.dispatch([this] {
      std::unique_lock lock(mutex_);
      released_.wait(lock, [this] { return open_; });
    });
  }
  ~KitThreadHold() { release(); }
  KitThreadHold(const KitThreadHold&) = delete;
  KitThreadHold& operator=(const KitThreadHold&) = delete;
  void release() {
    {
      std::lock_guard lock(mutex_);
      open_ = true;
    }
    released_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable released_;
  bool open_ = false;
};

}  // namespace platform
