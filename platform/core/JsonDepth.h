#pragma once
// How deep JSON text nests, told before it is read: copying, comparing, printing and
// destroying a value recurse once per level, so a value nested deep enough would
// overflow the stack of whichever thread touched it. No JSON this system reads or keeps
// comes near the limit.

#include <string_view>

namespace platform {

inline constexpr int kJsonDepthLimit = 256;

// Whether the arrays and objects of `text` nest deeper than `limit` (the outermost
// counts as one; brackets inside strings do not count). Whether the text is JSON at all
// is the reader's question.
bool jsonNestsDeeperThan(std::string_view text, int limit = kJsonDepthLimit);

}  // namespace platform
