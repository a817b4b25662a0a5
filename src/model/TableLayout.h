#pragma once

#include <span>
#include <string_view>

namespace model {

// A stored record class as the store sees it: its table and its columns after "pk".
struct TableLayout {
  std::string_view name;
  std::span<const std::string_view> columns;
};

}  // namespace model
