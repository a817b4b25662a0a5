#pragma once
// A screen's observers of the kit's notifications, which the kit posts on its own
// thread. Each calls target->*heard there, the target held weakly between calls and
// let go on the user-interface thread after one, where screens must end. The
// observers are removed when this object goes.

#include <memory>
#include <vector>

#include "core/LetGoOnMainThread.h"
#include "core/NotificationCenter.h"

namespace platform {

class IMKitObservers {
 public:
  IMKitObservers() = default;
  IMKitObservers(const IMKitObservers&) = delete;
  IMKitObservers& operator=(const IMKitObservers&) = delete;
  ~IMKitObservers() {
    for (ObserverId id : ids_) NotificationCenter::defaultCenter().removeObserver(id);
  }

  template <class T>
  void observe(const std::shared_ptr<T>& target, const char* name, void (T::*heard)(const Notification&)) {
    std::weak_ptr<T> weak = target;
    ids_.push_back(NotificationCenter::defaultCenter().addObserver(name, nullptr, [weak, heard](const Notification& n) {
      auto held = weak.lock();
      if (!held) return;
      ((*held).*heard)(n);
      letGoOnMainThread(std::move(held));
    }));
  }

 private:
  std::vector<ObserverId> ids_;
};

}  // namespace platform
