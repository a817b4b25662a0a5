#pragma once
// The payment builder's helpers: the digests in the payment service's notation and
// its one synchronous POST.

#include <optional>
#include <string>
#include <string_view>

namespace WXUtil {

// MD5 of the text's UTF-8 bytes: 32 upper-case hexadecimal digits.
std::string md5(std::string_view text);

// SHA-1 of the text's UTF-8 bytes: 40 lower-case hexadecimal digits.
std::string sha1(std::string_view text);

// POSTs `data` as "text/xml" with a "charset: UTF-8" header, blocking the caller for
// up to 5 seconds. The reply body whatever its status, or none when nothing came back.
std::optional<std::string> httpSend(const std::string& url, const std::string& data);

}  // namespace WXUtil
