/*
 * Reads integers as the header describes: intValue walks the text by hand, holding the magnitude
 * in 64 bits clamped just past INT_MAX, and jsonIntValue dispatches on the JSON type, sending text
 * back through intValue and clamping each number kind to int's range.
 */
#include "core/IntValue.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace platform {
namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// NaN reads 0, and anything at or past either bound clamps to it, so 1e300 reads INT_MAX before
// the cast could go out of range.
int saturated(double value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(kMax)) return kMax;
  if (value <= static_cast<double>(kMin)) return kMin;
  return static_cast<int>(value);  // cuts towards zero
}

}  // namespace

int intValue(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && isSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // The magnitude is held up to one past INT_MAX, which is INT_MIN's.
  constexpr std::int64_t kLimit = static_cast<std::int64_t>(kMax) + 1;
  std::int64_t magnitude = 0;
  for (; i < text.size() && isDigit(text[i]); ++i) {
    magnitude = magnitude * 10 + (text[i] - '0');
    // Clamping at each step keeps the product from overflowing: "-99999999999" stops at
    // 2147483648, and negating that at the return gives INT_MIN exactly.
    if (magnitude > kLimit) magnitude = kLimit;
  }
  if (negative) return static_cast<int>(-magnitude);
  return magnitude >= kLimit ? kMax : static_cast<int>(magnitude);
}

int jsonIntValue(const Json& value) {
  switch (value.type()) {
    case Json::value_t::string:
      return intValue(value.get_ref<const std::string&>());
    case Json::value_t::boolean:
      return value.get<bool>() ? 1 : 0;
    case Json::value_t::number_integer: {
      auto n = value.get<std::int64_t>();
      return n > kMax ? kMax : n < kMin ? kMin : static_cast<int>(n);
    }
    case Json::value_t::number_unsigned: {
      // Unsigned values need only the upper bound: 3000000000 reads INT_MAX.
      auto n = value.get<std::uint64_t>();
      return n > static_cast<std::uint64_t>(kMax) ? kMax : static_cast<int>(n);
    }
    case Json::value_t::number_float:
      return saturated(value.get<double>());
    default:
      return 0;
  }
}

}  // namespace platform
