#pragma once
// A row (tables) or item (collections) within a section.

#include <compare>

namespace platform {

struct IndexPath {
  int section = 0;
  int row = 0;
  int item() const { return row; }
  auto operator<=>(const IndexPath&) const = default;
};

}  // namespace platform
