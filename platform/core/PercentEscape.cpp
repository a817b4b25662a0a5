#include "core/PercentEscape.h"

#include <cstring>

namespace platform {
namespace {

bool isUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

template <class Keep>
std::string escapeBytes(std::string_view text, Keep keep) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  for (char ch : text) {
    auto c = static_cast<unsigned char>(ch);
    if (keep(c)) {
      out.push_back(ch);
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 0xF]);
    }
  }
  return out;
}

}  // namespace

std::string escapeQueryComponent(std::string_view text, QueryPart part) {
  if (part == QueryPart::key) {
    return escapeBytes(text, [](unsigned char c) { return isUnreserved(c) || c == '[' || c == ']'; });
  }
  return escapeBytes(text, isUnreserved);
}

std::string escapeForURL(std::string_view text) {
  return escapeBytes(text, [](unsigned char c) {
    return c > 0x20 && c < 0x7F && std::strchr("%\"<>\\^`{|}[]", c) == nullptr;
  });
}

}  // namespace platform
