#pragma once
// Text without the spaces, tabs and line ends around it.

#include <string_view>

namespace platform {

inline constexpr std::string_view kWhiteSpace = " \t\r\n";

inline std::string_view trimSpaces(std::string_view text) {
  auto first = text.find_first_not_of(kWhiteSpace);
  if (first == std::string_view::npos) return {};
  auto last = text.find_last_not_of(kWhiteSpace);
  return text.substr(first, last - first + 1);
}

}  // namespace platform
