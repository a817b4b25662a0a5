#include "net/RequestSignature.h"

#include <openssl/evp.h>

#include <cstdint>
#include <memory>
#include <random>
#include <stdexcept>

namespace net {
namespace {

struct DigestContextFree {
  void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

}  // namespace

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
  long long sum = millis;
  for (char letter : letters) sum += static_cast<unsigned char>(letter);
  return md5Hex(std::to_string(sum)) + std::string(letters) + std::to_string(millis);
}

std::string md5Hex(std::string_view text) {
  std::unique_ptr<EVP_MD_CTX, DigestContextFree> context(EVP_MD_CTX_new());
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (!context || EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1 ||
      EVP_DigestUpdate(context.get(), text.data(), text.size()) != 1 ||
      EVP_DigestFinal_ex(context.get(), digest, &size) != 1) {
    throw std::runtime_error("MD5 is not available");
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < size; ++i) {
    hex.push_back(kHex[digest[i] >> 4]);
    hex.push_back(kHex[digest[i] & 0xF]);
  }
  return hex;
}

}  // namespace net
