#pragma once
// The "sign" header of every request: 32 lowercase hex digits, 7 letters and the
// time in milliseconds, joined without separators. The digest is the MD5 of the
// decimal text of the time plus the letters' character codes, so the server can
// check it from the letters and the time it reads back.

#include <string>
#include <string_view>

#include "core/Clock.h"

namespace net {

// The letters are drawn from this order of a–z.
inline constexpr std::string_view kSignatureAlphabet = "qwertyuiopasdfghjklzxcvbnm";
inline constexpr std::size_t kSignatureLetterCount = 7;

// Seven letters of the alphabet, each from a fresh random 32-bit number modulo 26.
std::string drawSignatureLetters();

// The signature for the given letters and time.
std::string signatureFor(std::string_view letters, platform::Millis millis);

}  // namespace net
