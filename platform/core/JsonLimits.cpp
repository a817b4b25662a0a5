#include "core/JsonLimits.h"

#include <array>

namespace platform {

namespace {

// What a byte means to the depth count, outside strings and inside them; every other
// byte is skipped in a tight loop, as most of a body is.
enum Mark : unsigned char { kNone, kQuote, kEscape, kOpen, kClose };

constexpr std::array<unsigned char, 256> marksOutside = [] {
  std::array<unsigned char, 256> marks{};
  marks['"'] = kQuote;
  marks['['] = kOpen;
  marks['{'] = kOpen;
  marks[']'] = kClose;
  marks['}'] = kClose;
  return marks;
}();

constexpr std::array<unsigned char, 256> marksInside = [] {
  std::array<unsigned char, 256> marks{};
  marks['"'] = kQuote;
  marks['\\'] = kEscape;
  return marks;
}();

}  // namespace

bool jsonNestsDeeperThan(std::string_view body, int limit) {
  int depth = 0;
  bool inString = false;
  const std::size_t n = body.size();
  for (std::size_t i = 0; i < n; ++i) {
    const auto& marks = inString ? marksInside : marksOutside;
    while (i < n && marks[static_cast<unsigned char>(body[i])] == kNone) ++i;
    if (i == n) break;
    switch (marks[static_cast<unsigned char>(body[i])]) {
      case kQuote:
        inString = !inString;
        break;
      case kEscape:
        ++i;
        break;
      case kOpen:
        if (++depth > limit) return true;
        break;
      case kClose:
        --depth;
        break;
      default:
        break;
    }
  }
  return false;
}

}  // namespace platform
