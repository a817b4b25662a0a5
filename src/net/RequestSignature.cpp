/*
 * Draws the signature letters from the platform's random device and builds the signature text from
 * them and the time.
 */
#include "net/RequestSignature.h"

#include <cstdint>
#include <random>

#include "core/Digest.h"

namespace net {
std::string drawSignatureLetters() {
  std::random_device random;
  std::string letters;
  for (std::size_t i = 0; i < kSignatureLetterCount; ++i) {
    auto draw = static_cast<std::uint32_t>(random());
    letters.push_back(kSignatureAlphabet[draw % kSignatureAlphabet.size()]);
  }
  return letters;
}

std::string signatureFor(std::string_view letters, platform::Millis millis) {
  // For example, letters "aaaaaaa" (7 × 97 = 679) and time 1000 sum to 1679, giving md5Hex("1679")
  // + "aaaaaaa" + "1000".
  long long sum = millis;
  for (char letter : letters) sum += static_cast<unsigned char>(letter);
  return platform::md5Hex(std::to_string(sum)) + std::string(letters) + std::to_string(millis);
}

}  // namespace net
