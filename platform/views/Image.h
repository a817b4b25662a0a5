#pragma once
// Images by name. There are no pixels: an image is its name and its size in points,
// which comes from the process's image registry (the app and tests register the
// names they use). A name nobody registered still makes an image, of size 0, so a
// screen's choice of picture stays readable.

#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "views/Geometry.h"

namespace platform {

struct Image {
  std::string name;
  Size size;
  bool operator==(const Image&) const = default;

  // The registered image of that name; none for an empty name, as the phone gives none.
  static std::optional<Image> named(const std::string& name);
};

class ImageRegistry {
 public:
  static ImageRegistry& shared();

  void registerImage(const std::string& name, Size size);
  // The registered size, or 0 by 0.
  Size sizeOf(const std::string& name) const;
  bool contains(const std::string& name) const;
  void clear();

 private:
  mutable std::mutex mutex_;
  std::map<std::string, Size> sizes_;
};

}  // namespace platform
