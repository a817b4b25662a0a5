/*
 * Escaping runs every byte through one loop with a predicate telling which bytes stay, writing the
 * others as "%" and two upper-case hex digits; decoding turns each well-formed "%XX" back into its
 * byte, with "+" becoming a space only in form fields.
 */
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
  // Three bytes per input byte is the most any escaping writes.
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

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

enum class Plus { kept, space };

std::string decoded(std::string_view text, Plus plus) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Both hex digits must be present and valid, so "%4" at the end or "%zz" is copied as it
    // stands.
    if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
      // A decoded byte is pushed as it is, so in a form "%2B" gives "+" while a bare "+" gives a
      // space.
      out.push_back(static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
      i += 2;
    } else {
      out.push_back(c == '+' && plus == Plus::space ? ' ' : c);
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
    // Keeps printable ASCII other than the listed characters; space, control bytes, 0x7F and every
    // byte of a multi-byte UTF-8 character are escaped.
    return c > 0x20 && c < 0x7F && std::strchr("%\"<>\\^`{|}[]", c) == nullptr;
  });
}

std::string percentDecode(std::string_view text) { return decoded(text, Plus::kept); }

FormFields decodeForm(std::string_view text) {
  FormFields fields;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('&', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view field = text.substr(start, end - start);
    if (!field.empty()) {
      const std::size_t eq = field.find('=');
      const std::string_view value = eq == std::string_view::npos ? std::string_view() : field.substr(eq + 1);
      // With no "=", eq is npos and the whole field becomes the key: "a=1&&b" yields ("a", "1")
      // and ("b", "").
      fields.emplace_back(decoded(field.substr(0, eq), Plus::space), decoded(value, Plus::space));
    }
    start = end + 1;
  }
  return fields;
}

}  // namespace platform
