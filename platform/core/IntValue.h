#pragma once
// The phone's integer reading of a value, as its `intValue` reads a text or a number.
//
// Text: white space (space, tab, line ends, vertical tab, form feed) is skipped, then
// an optional "+" or "-", then the decimal digits that follow; whatever comes after
// them is ignored, so " 12abc" reads 12, "1.5" reads 1 and "abc", "", "-" and "+-1"
// read 0. A number beyond 32 bits saturates: "99999999999" reads INT_MAX and
// "-99999999999" INT_MIN.
//
// JSON (jsonIntValue): text as above; a number is cut towards zero (1.5 reads 1,
// -1.5 reads -1) and saturates like text (2147483648 and 1e300 read INT_MAX), and a
// NaN reads 0; true reads 1; false, null, an array and an object read 0.

#include <string_view>

#include "core/Json.h"

namespace platform {

int intValue(std::string_view text);
int jsonIntValue(const Json& value);

}  // namespace platform
