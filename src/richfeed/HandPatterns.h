#pragma once
// The two feed patterns that every text is scanned for, matched by hand in one pass
// instead of by the regular-expression engine, with the same matches as the engine's
// find() gives (ILRegularExpressionManager.h has the patterns):
// - emoticon "\[em:(\d+):\]", case-insensitive: "[", "e" or "E", "m" or "M", ":", one or
//   more decimal digits (any of Unicode's, a surrogate pair being one), ":", "]"; its
//   group is the digits;
// - mobile "(\(86\))?(13[0-9]|15[0-35-9]|18[0125-9])\d{8}": an optional "(86)", an
//   ASCII prefix of three digits, then exactly eight decimal digits; its group is the
//   "(86)" when there is one.
// No letter other than "e", "m" and their capitals folds to them, and no digit has a
// case, so case-insensitivity adds nothing more. Each search goes on after the last
// match; a failed start moves on by one unit.

#include <string_view>
#include <vector>

#include "richfeed/ILRegularExpressionManager.h"

std::vector<PatternMatch> emoticonMatches(std::u16string_view text);
std::vector<PatternMatch> phoneMatches(std::u16string_view text);
