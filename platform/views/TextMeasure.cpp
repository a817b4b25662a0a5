/*
 * Measures text by the fixed advance model in three stages. clustersOf turns code points into
 * clusters, each carrying its width and line height, or into line-break markers. layOut packs
 * clusters into lines no wider than a limit, and sizeOf stacks those lines up to a height limit.
 * The public functions differ only in how they pick a font for each UTF-16 offset and in what they
 * read from the lines.
 */
#include "views/TextMeasure.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "core/Utf8.h"

namespace platform {

namespace {

bool isLineBreak(char32_t cp) { return cp == U'\n' || cp == U'\r'; }

struct Cluster {
  std::string text;
  double width = 0;
  double lineHeight = 0;
  bool lineBreak = false;
};

struct Line {
  std::string text;
  double width = 0;
  double height = 0;
};

using FontAt = std::function<Font(std::size_t utf16)>;

std::vector<Cluster> clustersOf(std::string_view text, const FontAt& fontAt) {
  std::vector<Cluster> out;
  std::size_t utf16 = 0;
  bool afterCR = false;
  for (char32_t cp : decodeUtf8(text)) {
    std::size_t at = utf16;
    // The offset passed to fontAt counts UTF-16 units, so a code point above U+FFFF moves it by
    // two: in "😀a" the "a" sits at offset 2.
    utf16 += cp > 0xFFFF ? 2 : 1;
    if (isLineBreak(cp)) {
      // A "\n" directly after "\r" joins it, so "\r\n" makes one break, while "\n\r" and "\r\r"
      // each make two.
      bool joinsCR = afterCR && cp == U'\n';
      afterCR = cp == U'\r';
      if (!joinsCR) out.push_back({{}, 0, 0, true});
      continue;
    }
    afterCR = false;
    Font font = fontAt(at);
    // A combining mark joins the cluster before it, and the cluster's line height stays that of
    // its first code point's font. A mark at the very start, or right after a break, opens a
    // cluster of its own with zero width.
    if (out.empty() || out.back().lineBreak || !isCombiningMark(cp)) {
      out.push_back({{}, 0, TextMeasure::lineHeight(font.size), false});
    }
    appendUtf8(out.back().text, cp);
    out.back().width += TextMeasure::advance(cp, font.size);
  }
  return out;
}

std::vector<Line> layOut(const std::vector<Cluster>& clusters, double maxWidth, double emptyLineHeight) {
  bool limited = maxWidth > 0 && std::isfinite(maxWidth);
  std::vector<Line> lines(1);
  for (const auto& c : clusters) {
    if (c.lineBreak) {
      lines.emplace_back();
      continue;
    }
    Line* line = &lines.back();
    // A line that is still empty takes the cluster even when it is too wide. The 1e-9 lets a
    // cluster that exactly fills the width stay. At size 10 with maxWidth 10, each "A" is 6.7
    // wide, so "AAA" wraps into three lines.
    if (limited && !line->text.empty() && line->width + c.width > maxWidth + 1e-9) {
      lines.emplace_back();
      line = &lines.back();
    }
    line->text += c.text;
    line->width += c.width;
    line->height = std::max(line->height, c.lineHeight);
  }
  for (auto& line : lines) {
    // Lines holding no clusters take the base font's line height, so "a\n" at size 15 measures two
    // lines, 36 high.
    if (line.height == 0) line.height = emptyLineHeight;
  }
  return lines;
}

Size sizeOf(const std::vector<Line>& lines, double maxHeight) {
  bool limited = maxHeight > 0 && std::isfinite(maxHeight);
  Size size;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The first line always counts, even when it is taller than maxHeight; stacking stops at the
    // first later line that does not fit.
    if (i > 0 && limited && size.height + lines[i].height > maxHeight + 1e-9) break;
    size.width = std::max(size.width, lines[i].width);
    size.height += lines[i].height;
  }
  return size;
}

}  // namespace

double TextMeasure::lineWidth(std::string_view text, const Font& font) {
  double width = 0;
  for (char32_t cp : decodeUtf8(text)) width += isLineBreak(cp) ? 0 : advance(cp, font.size);
  return width;
}

Size TextMeasure::boundingSize(std::string_view text, const Font& font, Size maxSize) {
  if (text.empty()) return {};
  auto clusters = clustersOf(text, [&](std::size_t) { return font; });
  return sizeOf(layOut(clusters, maxSize.width, lineHeight(font.size)), maxSize.height);
}

Size TextMeasure::boundingSize(const AttributedText& text, const Font& baseFont, Size maxSize) {
  if (text.text().empty()) return {};
  auto clusters = clustersOf(text.text(), [&](std::size_t at) { return text.fontAt(at, baseFont); });
  return sizeOf(layOut(clusters, maxSize.width, lineHeight(baseFont.size)), maxSize.height);
}

std::vector<std::string> TextMeasure::wrapLines(std::string_view text, const Font& font, double maxWidth) {
  if (text.empty()) return {};
  auto clusters = clustersOf(text, [&](std::size_t) { return font; });
  std::vector<std::string> out;
  // Blank lines are kept: "a\n" gives "a" and "".
  for (auto& line : layOut(clusters, maxWidth, lineHeight(font.size))) out.push_back(std::move(line.text));
  return out;
}

}  // namespace platform
