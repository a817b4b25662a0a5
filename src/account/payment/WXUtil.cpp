/*
 * Thin wrappers over the platform digest and HTTP calls: md5 adds the upper-casing that the
 * payment signature is compared in, and httpSend turns a reply that never arrived into an empty
 * optional.
 */
#include "account/payment/WXUtil.h"

#include <algorithm>
#include <cctype>
#include <chrono>

#include "http/HttpPost.h"
#include "core/Digest.h"

namespace WXUtil {

namespace {

constexpr std::chrono::seconds kTimeout{5};

}  // namespace

std::string md5(std::string_view text) {
  std::string hex = platform::md5Hex(text);
  // Each hex digit is upper-cased in place; the digits 0-9 pass through std::toupper unchanged.
  std::transform(hex.begin(), hex.end(), hex.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return hex;
}

std::string sha1(std::string_view text) { return platform::sha1Hex(text); }

std::optional<std::string> httpSend(const std::string& url, const std::string& data) {
  platform::HttpReply reply =
      platform::postSynchronously(url, platform::HttpBody{"text/xml", data}, kTimeout, {{"charset", "UTF-8"}});
  if (!reply.received) return std::nullopt;
  return std::move(reply.body);
}

}  // namespace WXUtil
