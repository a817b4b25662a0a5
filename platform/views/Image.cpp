/*
 * Stores image sizes by name in one process-wide registry. A mutex guards every access, so images
 * can be registered, looked up and cleared from different threads.
 */
#include "views/Image.h"

namespace platform {

std::optional<Image> Image::named(const std::string& name) {
  if (name.empty()) return std::nullopt;
  return Image{name, ImageRegistry::shared().sizeOf(name)};
}

ImageRegistry& ImageRegistry::shared() {
  // A function-local static is built once, on first use.
  static ImageRegistry registry;
  return registry;
}

void ImageRegistry::registerImage(const std::string& name, Size size) {
  std::lock_guard lock(mutex_);
  sizes_[name] = size;
}

Size ImageRegistry::sizeOf(const std::string& name) const {
  std::lock_guard lock(mutex_);
  auto it = sizes_.find(name);
  // An unregistered name reads as 0 by 0, the size Image::named then gives it.
  return it == sizes_.end() ? Size{} : it->second;
}

bool ImageRegistry::contains(const std::string& name) const {
  std::lock_guard lock(mutex_);
  return sizes_.count(name) != 0;
}

void ImageRegistry::clear() {
  std::lock_guard lock(mutex_);
  sizes_.clear();
}

}  // namespace platform
