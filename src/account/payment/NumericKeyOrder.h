#pragma once
// The order in which the payment service's signing rule lists parameter names: runs
// of digits compare by their numeric value ("a9" before "a10"), everything else byte
// by byte; names that only differ in leading zeros fall back to byte order, so the
// order is total.

#include <string_view>

namespace account {

bool numericKeyLess(std::string_view a, std::string_view b);

}  // namespace account
