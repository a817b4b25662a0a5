#include "account/payment/WXUtil.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <stdexcept>

#include "http/HttpPost.h"
#include "net/RequestSignature.h"

namespace WXUtil {

namespace {

constexpr std::chrono::seconds kTimeout{5};

}  // namespace

std::string md5(std::string_view text) {
  std::string hex = net::md5Hex(text);
  std::transform(hex.begin(), hex.end(), hex.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return hex;
}

std::string sha1(std::string_view text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (EVP_Digest(text.data(), text.size(), digest, &size, EVP_sha1(), nullptr) != 1) {
    throw std::runtime_error("SHA-1 is not available");
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < size; ++i) {
    hex.push_back(kHex[digest[i] >> 4]);
    hex.push_back(kHex[digest[i] & 0xF]);
  }
  return hex;
}

std::optional<std::string> httpSend(const std::string& url, const std::string& data) {
  platform::HttpReply reply =
      platform::postSynchronously(url, platform::HttpBody{"text/xml", data}, kTimeout, {{"charset", "UTF-8"}});
  if (!reply.received) return std::nullopt;
  return std::move(reply.body);
}

}  // namespace WXUtil
