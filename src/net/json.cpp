#include "net/json.h"

#include <vector>

platform::Json json::changeType(platform::Json value) {
  changeTypeInPlace(value);
  return value;
}

void json::changeTypeInPlace(platform::Json& value) {
  // Only leaves change, never a container's size, so the pointers stay valid. Leaves
  // are mended as their container is read; only containers wait on the stack.
  if (value.is_null()) {
    value = "";
    return;
  }
  std::vector<platform::Json*> pending;
  if (value.is_structured()) pending.push_back(&value);
  while (!pending.empty()) {
    platform::Json* item = pending.back();
    pending.pop_back();
    for (auto& child : *item) {
      if (child.is_null()) {
        child = "";
      } else if (child.is_structured()) {
        pending.push_back(&child);
      }
    }
  }
}
