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
  std::lock_guard lock(slot().mutex);
  slot().loader = std::move(loader);
}

}  // namespace platform
