// Arbitrary bytes as a movie file: the length reader walks boxes whose sizes come from
// the bytes themselves. Nothing may crash or read outside them, and a length found is
// never negative.

#include <cstddef>
#include <cstdint>
#include <span>

#include "media/MovieLength.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto length = platform::movieLengthMs(std::span<const std::uint8_t>(data, size));
  if (length && *length < 0) __builtin_trap();
  return 0;
}
