/*
 * Hashes text with OpenSSL's one-shot digest and returns lowercase hex; MD5, SHA-1 and SHA-256
 * share one helper, which throws when the algorithm is unavailable or hashing fails.
 */
#include "core/Digest.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace platform {
namespace {

std::string digestHex(const EVP_MD* kind, const char* name, std::string_view text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (kind == nullptr || EVP_Digest(text.data(), text.size(), digest, &size, kind, nullptr) != 1) {
    throw std::runtime_error(std::string(name) + " is not available");
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(size * 2);
  for (unsigned int i = 0; i < size; ++i) {
    // High nibble first, so byte 0x3A becomes "3a" and the string is twice the digest size.
    hex.push_back(kHex[digest[i] >> 4]);
    hex.push_back(kHex[digest[i] & 0xF]);
  }
  return hex;
}

}  // namespace

std::string md5Hex(std::string_view text) { return digestHex(EVP_md5(), "MD5", text); }

std::string sha1Hex(std::string_view text) { return digestHex(EVP_sha1(), "SHA-1", text); }

std::string sha256Hex(std::string_view text) { return digestHex(EVP_sha256(), "SHA-256", text); }

}  // namespace platform
