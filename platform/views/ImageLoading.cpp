#include "views/ImageLoading.h"

#include <mutex>

namespace platform {

namespace {

struct Slot {
  std::mutex mutex;
  std::shared_ptr<ImageLoading> loader;
};

Slot& slot() {
  static Slot s;
  return s;
}

}  // namespace

std::shared_ptr<ImageLoading> ImageLoading::installed() {
  std::lock_guard lock(slot().mutex);
  return slot().loader;
}

void ImageLoading::install(std::shared_ptr<ImageLoading> loader) {
  // The loader let go of ends outside the lock: its threads may still ask for the
  // installed one while it joins them.
  std::lock_guard lock(slot().mutex);
  std::swap(slot().loader, loader);
}

}  // namespace platform
