/*
 * Checks sample-server account input. An SMS code must be exactly 4 ASCII digits and a phone
 * number exactly 11. A password needs at least 6 characters, counted as UTF-8 code points rather
 * than bytes.
 */
#include "AccountRules.h"

#include <algorithm>
#include <cstddef>

namespace sampleserver {
namespace {

bool allDigits(const std::string& text) {
  // all_of is true for an empty string; the size checks in the callers reject it instead.
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

bool isAcceptedSmsCode(const std::string& code) { return code.size() == 4 && allDigits(code); }

bool isPhoneNumber(const std::string& text) { return text.size() == 11 && allDigits(text); }

bool isLongEnoughPassword(const std::string& text) {
  constexpr std::size_t kMinimum = 6;
  // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), one per character. "密码12"
  // is 8 bytes but 4 characters, so it falls short of 6.
  const auto characters = std::count_if(text.begin(), text.end(),
                                        [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
  return static_cast<std::size_t>(characters) >= kMinimum;
}

}  // namespace sampleserver
