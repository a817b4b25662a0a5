#include "richfeed/ReplyInputMeasure.h"

#include <algorithm>
#include <cmath>

#include "core/Utf8.h"
#include "views/TextMeasure.h"

namespace {

platform::Size wholePoints(platform::Size size) { return {std::ceil(size.width), std::ceil(size.height)}; }

bool isLineBreak(char32_t c) { return c == U'\n' || c == U'\r'; }

}  // namespace

platform::Size sizeForFont(std::string_view text, const platform::Font& font) {
  return wholePoints(platform::TextMeasure::boundingSize(text, font, {0, 0}));
}

platform::Size sizeForFont(std::string_view text, const platform::Font& font, platform::Size constrainedToSize) {
  return wholePoints(platform::TextMeasure::boundingSize(text, font, constrainedToSize));
}

std::string heightDecidingText(std::string_view text, const platform::Font& font, double width, std::size_t lines) {
  const bool limited = width > 0 && std::isfinite(width);
  // A wrapped line is no wider than `width`, or than the one character it holds, so
  // text wider than `lines` times the wider of the two cannot wrap into `lines` lines.
  double across = 0;
  double widest = 0;
  std::size_t breaks = 0;
  bool afterCR = false;
  for (std::size_t pos = 0; pos < text.size();) {
    const char32_t c = platform::decodeNextCodePoint(text, pos);
    if (isLineBreak(c)) {
      // "\r\n" is one line break, as the measure counts it.
      if (!(afterCR && c == U'\n') && ++breaks == lines) return std::string(text.substr(0, pos));
      afterCR = c == U'\r';
      continue;
    }
    afterCR = false;
    const double advance = platform::TextMeasure::advance(c, font.size);
    across += advance;
    widest = std::max(widest, advance);
    if (!limited || across <= static_cast<double>(lines) * std::max(width, widest)) continue;
    // Wrapped beyond `lines` lines: of the rest, only its line breaks count. Each kind
    // is sought on its own, which the library does at memory speed.
    std::string out(text.substr(0, pos));
    std::size_t lf = text.find('\n', pos);
    std::size_t cr = text.find('\r', pos);
    while (breaks < lines && (lf != std::string_view::npos || cr != std::string_view::npos)) {
      if (cr < lf) {
        if (lf == cr + 1) lf = text.find('\n', lf + 1);  // "\r\n" is one
        cr = text.find('\r', cr + 1);
      } else {
        lf = text.find('\n', lf + 1);
      }
      out += '\n';
      ++breaks;
    }
    return out;
  }
  return std::string(text);
}
