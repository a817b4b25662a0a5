#pragma once
// Where a match of the web-address or the e-mail pattern (see ILRegularExpressionManager.h)
// can start in a text, found in one pass over it, so that the engine is tried only there.
// Tried at every position, each pattern costs time quadratic in the length of a long run
// of host characters that never ends the way the pattern needs ("w" × 20,000, or
// "a" × 80,000 and an "@"): every start in the run reads to its end before failing.
//
// A position is marked when, and only when, a match starts there if the search reaches
// it: the same test the pattern makes, with each run of host characters read once for
// where a host in it can end.

#include <string_view>
#include <vector>

// A web address starts with "http://", "https://" or "ftp://" (in any case), or with
// "www" and any one character; a host run must follow that holds a "." and two letters.
std::vector<bool> webAddressStarts(std::u16string_view text);

// An e-mail address starts in a run of name characters that ends at "@", followed by a
// host run holding a "." and two letters.
std::vector<bool> emailStarts(std::u16string_view text);
