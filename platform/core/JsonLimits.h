#pragma once
// What a JSON reply from any server may be before anything reads it. Copying,
// comparing, printing and destroying a value recurse once per level of nesting, so a
// deeply nested body would overflow the stack of whichever thread touched it; and a
// body is held whole. No real reply comes near either limit.

#include <cstddef>
#include <string_view>

namespace platform {

// Arrays and objects nested deeper than this (the outermost counts as one) make a
// body unreadable.
inline constexpr int kMaxJsonDepth = 256;
// A reply body larger than this is refused.
inline constexpr std::size_t kMaxJsonReplyBytes = 4u << 20;

// Whether the body's arrays and objects nest deeper than `limit`. Counts brackets
// outside strings only; whether the body is JSON at all is the reader's question.
bool jsonNestsDeeperThan(std::string_view body, int limit = kMaxJsonDepth);

}  // namespace platform
