#pragma once
// Lets go of an object on the user-interface thread. A worker that locked a screen (or
// anything owning views) may be holding its last reference when the screen's owners
// let go meanwhile; views must die on the user-interface thread, so the worker hands
// its reference there instead of dropping it.

#include <memory>
#include <utility>

#include "core/RunLoop.h"

namespace platform {

template <class T>
void letGoOnMainThread(std::shared_ptr<T> held) {
  if (!held || RunLoop::main().isLoopThread()) return;
  RunLoop::main().post([held = std::move(held)] {});
}

}  // namespace platform
