#pragma once
// What the sample server accepts from the account endpoints. No SMS is ever sent, so
// any 4 digits pass as the code for a sample account's number.

#include <string>

namespace sampleserver {

bool isAcceptedSmsCode(const std::string& code);
// 11 digits.
bool isPhoneNumber(const std::string& text);
// At least 6 characters (UTF-8 text, counted in characters).
bool isLongEnoughPassword(const std::string& text);

}  // namespace sampleserver
