#pragma once
// Message digests as lowercase hexadecimal text, through OpenSSL's EVP interface.
// Each throws std::runtime_error when the digest is not available (a FIPS-only build).

#include <string>
#include <string_view>

namespace platform {

std::string md5Hex(std::string_view text);
std::string sha1Hex(std::string_view text);
std::string sha256Hex(std::string_view text);

}  // namespace platform
