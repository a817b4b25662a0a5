#pragma once
// Holds a kit's thread until released, so a test orders what runs there. The held job
// shares what it waits on, so the hold may end before the kit's thread wakes.

#include <condition_variable>
#include <memory>
#include <mutex>

#include "kits/IMKit.h"

namespace platform {

class KitThreadHold {
 public:
  explicit KitThreadHold(IMKit& kit) : gate_(std::make_shared<Gate>()) {
    kit.dispatch([gate = gate_] {
      std::unique_lock lock(gate->mutex);
      gate->released.wait(lock, [&gate] { return gate->open; });
    });
  }
  ~KitThreadHold() { release(); }
  KitThreadHold(const KitThreadHold&) = delete;
  KitThreadHold& operator=(const KitThreadHold&) = delete;
  void release() {
    {
      std::lock_guard lock(gate_->mutex);
      gate_->open = true;
    }
    gate_->released.notify_all();
  }

 private:
  struct Gate {
    std::mutex mutex;
    std::condition_variable released;
    bool open = false;
  };
  std::shared_ptr<Gate> gate_;
};

}  // namespace platform
