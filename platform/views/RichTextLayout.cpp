#include "views/RichTextLayout.h"

#include <algorithm>
#include <cmath>

#include "views/TextMeasure.h"

namespace platform {

namespace {

constexpr double kDescentPerPoint = 0.2;

bool isLineBreakUnit(char16_t u) { return u == u'\n' || u == u'\r' || u == u'\u2028' || u == u'\u2029'; }

// The code point at `i` and the units it takes; a lone surrogate stands for itself.
char32_t codePointAt(const std::u16string& text, std::size_t i, std::size_t& units) {
  char16_t u = text[i];
  if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
    units = 2;
    return 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
  }
  units = 1;
  return u;
}

}  // namespace

RichTextLayout::RichTextLayout(std::u16string text, double width, RichTextStyle style, std::vector<InlineRun> runs)
    : text_(std::move(text)), width_(width), style_(style), caret_(text_.size(), 0),
      clusterStart_(text_.size(), false) {
  std::stable_sort(runs.begin(), runs.end(),
                   [](const InlineRun& a, const InlineRun& b) { return a.location < b.location; });
  const bool limited = width_ > 0 && std::isfinite(width_);
  const double fontAscent = style_.fontSize;
  const double fontDescent = style_.fontSize * kDescentPerPoint;
  const std::size_t n = text_.size();

  RichTextLine line{{0, 0}, 0, fontAscent, fontDescent};
  bool lineHasCluster = false;
  auto endLine = [&](std::size_t end) {
    line.range.length = end - line.range.location;
    lines_.push_back(line);
    line = {{end, 0}, 0, fontAscent, fontDescent};
    lineHasCluster = false;
  };

  std::size_t nextRun = 0;
  std::size_t i = 0;
  while (i < n) {
    if (isLineBreakUnit(text_[i])) {
      std::size_t end = i + ((text_[i] == u'\r' && i + 1 < n && text_[i + 1] == u'\n') ? 2 : 1);
      for (std::size_t k = i; k < end; ++k) {
        caret_[k] = line.width;
        clusterStart_[k] = true;
      }
      endLine(end);
      i = end;
      continue;
    }
    // One cluster: a code point and the combining marks after it.
    const std::size_t start = i;
    double clusterWidth = 0;
    double ascent = fontAscent, descent = fontDescent;
    bool first = true;
    while (i < n && !isLineBreakUnit(text_[i])) {
      std::size_t units = 1;
      const char32_t cp = codePointAt(text_, i, units);
      if (!first && !isCombiningMark(cp)) break;
      while (nextRun < runs.size() && runs[nextRun].location < i) ++nextRun;
      if (nextRun < runs.size() && runs[nextRun].location == i) {
        const InlineRun& run = runs[nextRun];
        clusterWidth += run.width;
        ascent = std::max(ascent, run.ascent);
        descent = std::max(descent, run.descent);
      } else {
        clusterWidth += TextMeasure::advance(cp, style_.fontSize);
      }
      i += units;
      first = false;
    }
    if (limited && lineHasCluster && line.width + clusterWidth > width_ + 1e-9) endLine(start);
    for (std::size_t k = start; k < i; ++k) caret_[k] = line.width;
    clusterStart_[start] = true;
    line.width += clusterWidth;
    line.ascent = std::max(line.ascent, ascent);
    line.descent = std::max(line.descent, descent);
    lineHasCluster = true;
  }
  if (line.range.location < n) endLine(n);
}

double RichTextLayout::height(std::size_t maxLines) const {
  std::size_t count = lines_.size();
  if (maxLines > 0) count = std::min(count, maxLines);
  return static_cast<double>(count) * style_.linePitch;
}

std::size_t RichTextLayout::indexAfterLines(std::size_t count) const {
  if (count == 0) return 0;
  if (count >= lines_.size()) return text_.size();
  return lines_[count - 1].range.end();
}

std::size_t RichTextLayout::lineOf(std::size_t index) const {
  if (lines_.empty()) return 0;
  auto after = std::upper_bound(lines_.begin(), lines_.end(), index,
                                [](std::size_t i, const RichTextLine& l) { return i < l.range.location; });
  return after == lines_.begin() ? 0 : static_cast<std::size_t>(after - lines_.begin()) - 1;
}

double RichTextLayout::offsetInLine(std::size_t line, std::size_t index) const {
  if (line >= lines_.size()) return 0;
  const RichTextLine& l = lines_[line];
  index = std::clamp(index, l.range.location, l.range.end());
  return index == l.range.end() ? l.width : caret_[index];
}

std::size_t RichTextLayout::caretAt(std::size_t line, double x) const {
  if (line >= lines_.size()) return text_.size();
  const RichTextLine& l = lines_[line];
  for (std::size_t k = l.range.location; k < l.range.end(); ++k) {
    if (!clusterStart_[k]) continue;
    if (isLineBreakUnit(text_[k])) return k;
    std::size_t next = k + 1;
    while (next < l.range.end() && !clusterStart_[next]) ++next;
    const double right = next < l.range.end() ? caret_[next] : l.width;
    if (x < (caret_[k] + right) / 2) return k;
  }
  return l.range.end();
}

Rect RichTextLayout::bandOf(std::size_t line) const {
  if (line >= lines_.size()) return {};
  const RichTextLine& l = lines_[line];
  return {0, style_.linePitch * static_cast<double>(line), l.width, l.ascent + l.descent};
}

std::optional<std::size_t> RichTextLayout::lineAt(Point p) const {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (bandOf(i).contains(p)) return i;
  }
  return std::nullopt;
}

std::optional<std::size_t> RichTextLayout::caretAt(Point p) const {
  auto line = lineAt(p);
  if (!line) return std::nullopt;
  return caretAt(*line, p.x);
}

std::vector<Rect> RichTextLayout::rectsOf(TextRange range, double extraHeight) const {
  std::vector<Rect> out;
  const std::size_t begin = std::min(range.location, text_.size());
  const std::size_t end = begin + std::min(range.length, text_.size() - begin);
  if (end <= begin) return out;
  for (std::size_t i = lineOf(begin); i < lines_.size() && lines_[i].range.location < end; ++i) {
    const RichTextLine& l = lines_[i];
    const std::size_t a = std::max(begin, l.range.location);
    const std::size_t b = std::min(end, l.range.end());
    if (b <= a) continue;
    const double x0 = offsetInLine(i, a);
    const double x1 = offsetInLine(i, b);
    out.push_back({x0, style_.linePitch * static_cast<double>(i), x1 - x0, l.ascent + l.descent + extraHeight});
  }
  return out;
}

Point RichTextLayout::baselineOrigin(std::size_t line) const {
  return {0, style_.firstBaseline + style_.linePitch * static_cast<double>(line)};
}

}  // namespace platform
