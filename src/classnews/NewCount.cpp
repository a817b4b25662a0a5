#include "classnews/NewCount.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <string>

NewCount& NewCount::share() {
  static NewCount counter;
  return counter;
}

int NewCount::intValue() const {
  if (!sumcolumn) return 0;
  const std::string& text = *sumcolumn;
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  constexpr long long kLimit = static_cast<long long>(std::numeric_limits<int>::max()) + 1;
  long long value = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    value = std::min(kLimit, value * 10 + (text[i] - '0'));
  }
  if (negative) return static_cast<int>(-value);
  return static_cast<int>(std::min(value, kLimit - 1));
}
