/*
 * Blanks running times and slider values with regexes, so that two screen texts can be compared
 * apart from their clocks.
 */
#include "console/ScreenChange.h"

#include <regex>

namespace platform {

std::string withoutRunningClocks(const std::string& screen) {
  const std::regex time(R"(\b\d+:\d\d\b)");
  const std::regex slider(R"((^|\n)(\s*slider[^\n]*: )[0-9.]+ of )");
  std::string out = std::regex_replace(screen, time, "-:--");
  return std::regex_replace(out, slider, "$1$2- of ");
}

bool readsDifferently(const std::string& now, const std::string& before) {
  // The plain comparison comes first and skips both regex passes when the texts are equal.
  return now != before && withoutRunningClocks(now) != withoutRunningClocks(before);
}

}  // namespace platform
