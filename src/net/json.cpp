#include "net/json.h"

#include <vector>

platform::Json json::changeType(platform::Json value) {
  changeTypeInPlace(value);
  return value;
}

void json::changeTypeInPlace(platform::Json& value) {
  // Only leaves change, never a container's size, so the pointers stay valid.
  std::vector<platform::Json*> pending{&value};
  while (!pending.empty()) {
    platform::Json* item = pending.back();
    pending.pop_back();
    if (item->is_null()) {
      *item = "";
    } else if (item->is_object()) {
      for (auto& [key, child] : item->items()) pending.push_back(&child);
    } else if (item->is_array()) {
      for (auto& child : *item) pending.push_back(&child);
    }
  }
}
