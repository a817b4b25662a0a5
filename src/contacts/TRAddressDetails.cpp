#include "contacts/TRAddressDetails.h"

#include <array>
#include <cctype>

namespace {

constexpr std::array<const char*, 8> kKinship = {"", "爸爸", "妈妈", "爷爷", "奶奶", "外公", "外婆", "其他"};

// The text's leading decimal number, as the phone reads an integer out of text: spaces
// and a sign may come first; none gives 0; a number too long to matter gives -1.
long leadingNumber(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long value = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    if (value > 1000) return -1;
    value = value * 10 + (text[i] - '0');
  }
  return negative ? -value : value;
}

}  // namespace

std::string TRAddressDetails::NickName() const {
  if (!parent_role) return "";
  if (parent_role->empty()) return "其他";
  const long code = leadingNumber(*parent_role);
  if (code < 1 || code >= static_cast<long>(kKinship.size())) return "";
  return kKinship[static_cast<std::size_t>(code)];
}
