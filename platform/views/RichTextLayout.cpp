#include "views/RichTextLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "views/TextMeasure.h"

namespace platform {

namespace {

constexpr double kDescentPerPoint = 0.2;

bool isLineBreakUnit(char16_t u) { return u == u'\n' || u == u'\r' || u == u'\u2028' || u == u'\u2029'; }

// The code point at `i` and the units it takes; a lone surrogate stands for itself.
char32_t codePointAt(std::u16string_view text, std::size_t i, std::size_t& units) {
  char16_t u = text[i];
  if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
    units = 2;
    return 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
  }
  units = 1;
  return u;
}

// Whether a unit always starts a cluster of the font's height: a character of the BMP
// that is no line break, control character or mark; and whether a unit may join the
// cluster before it.
bool isPlain(char16_t u) {
  return u >= 0x20 && u != 0x7F && (u < 0x80 || u >= 0xA0) && (u < 0xD800 || u > 0xDFFF) && !isLineBreakUnit(u) &&
         !isCombiningMark(u);
}
bool mayJoin(char16_t u) {
  return u >= 0x0300 && (u < 0x3400 || u >= 0xD800) && ((u >= 0xD800 && u <= 0xDFFF) || isCombiningMark(u));
}

// Where placePlain stopped: at a unit it leaves to the cluster walk (or at `end`), or at
// one that would cross the width and so starts the next line.
struct PlainStop {
  std::size_t at;
  bool lineFull;
};

// Places units [i, end) of `units` (n long) on a line `width` wide so far, each a plain
// unit that is a cluster of its own: `wide` for the rest of the BMP, its advance for
// printable ASCII. Kept out of line, so that its few figures stay in registers.
[[gnu::noinline]] PlainStop placePlain(const char16_t* units, std::size_t i, std::size_t end, std::size_t n,
                                       double wide, double limit, double& width, bool& hasCluster) {
  double w0 = width;
  bool has = hasCluster;
  bool full = false;
  for (; i < end; ++i) {
    const char16_t u = units[i];
    double w = wide;
    if (u >= 0x20 && u < 0x7F) {
      w = textmeasure::kAsciiEms[u - 0x20] * wide;  // the measure's advance
    } else if ((u < 0x3400 || u >= 0xD800) && !isPlain(u)) {
      break;
    }
    if (i + 1 < n && mayJoin(units[i + 1])) break;
    if (has && w0 + w > limit) {
      full = true;
      break;
    }
    w0 += w;
    has = true;
  }
  width = w0;
  hasCluster = has;
  return {i, full};
}

// The units of a text with its inline runs (by location) and style, as the cluster walk
// and the line breaking read them.
struct Setting {
  std::u16string_view text;
  const InlineRun* runsBegin;
  const InlineRun* runsEnd;
  const RichTextStyle& style;
};

struct Cluster {
  std::size_t start = 0;
  std::size_t end = 0;
  double width = 0;
  double ascent = 0;
  double descent = 0;
  bool lineBreak = false;
};

// Calls visit(const Cluster&) for each cluster (a line break is one of its own) of the
// units [from, to), from a cluster's start.
template <class Visit>
void forEachCluster(const Setting& setting, std::size_t from, std::size_t to, Visit&& visit) {
  const std::u16string_view text = setting.text;
  const RichTextStyle& style = setting.style;
  const double fontAscent = style.fontSize;
  const double fontDescent = style.fontSize * kDescentPerPoint;
  const InlineRun* const runsEnd = setting.runsEnd;
  const InlineRun* run = std::lower_bound(setting.runsBegin, runsEnd, from,
                                          [](const InlineRun& r, std::size_t at) { return r.location < at; });
  // Each code point is read once: a mark joins the open cluster, anything else closes
  // it and opens the next.
  Cluster open;
  bool isOpen = false;
  std::size_t i = from;
  while (i < to) {
    const char16_t u = text[i];
    if (isLineBreakUnit(u)) {
      if (isOpen) visit(open);
      isOpen = false;
      const std::size_t end = i + ((u == u'\r' && i + 1 < to && text[i + 1] == u'\n') ? 2 : 1);
      visit(Cluster{i, end, 0, fontAscent, fontDescent, true});
      i = end;
      continue;
    }
    std::size_t units = 1;
    const char32_t cp = (u < 0xD800 || u > 0xDFFF) ? char32_t{u} : codePointAt(text, i, units);
    // CJK ideographs and the rest of U+3400-D7FF: one em, never a mark (the common case).
    const bool plainWide = cp >= 0x3400 && cp < 0xD800;
    double width = plainWide ? style.fontSize : 0, ascent = fontAscent, descent = fontDescent;
    while (run != runsEnd && run->location < i) ++run;
    if (run != runsEnd && run->location == i) {
      width = run->width;
      ascent = std::max(ascent, run->ascent);
      descent = std::max(descent, run->descent);
    } else if (!plainWide) {
      width = TextMeasure::advance(cp, style.fontSize);
    }
    if (isOpen && !plainWide && isCombiningMark(cp)) {
      open.end = i + units;
      open.width += width;
      open.ascent = std::max(open.ascent, ascent);
      open.descent = std::max(open.descent, descent);
    } else {
      if (isOpen) visit(open);
      open = Cluster{i, i + units, width, ascent, descent, false};
      isOpen = true;
    }
    i += units;
  }
  if (isOpen) visit(open);
}

// Breaks the text into lines at `width`, calling onLine(const RichTextLine&) for each
// in order. Most of a text is characters of the BMP with no run on them and no mark
// after them: each such unit is a cluster of its own, of the font's height, and is
// placed straight away (placePlain); the cluster walk takes the stretches between.
template <class OnLine>
void breakLines(const Setting& setting, double width, OnLine&& onLine) {
  const RichTextStyle& style = setting.style;
  const bool limited = width > 0 && std::isfinite(width);
  const RichTextLine empty{{0, 0}, 0, style.fontSize, style.fontSize * kDescentPerPoint};
  RichTextLine line = empty;
  bool lineHasCluster = false;
  auto endLine = [&](std::size_t end) {
    line.range.length = end - line.range.location;
    onLine(line);
    line = empty;
    line.range.location = end;
    lineHasCluster = false;
  };
  auto place = [&](const Cluster& c) {
    if (c.lineBreak) {
      endLine(c.end);
      return;
    }
    if (limited && lineHasCluster && line.width + c.width > width + 1e-9) endLine(c.start);
    line.width += c.width;
    line.ascent = std::max(line.ascent, c.ascent);
    line.descent = std::max(line.descent, c.descent);
    lineHasCluster = true;
  };
  const double limit = limited ? width + 1e-9 : std::numeric_limits<double>::infinity();
  const double wide = style.fontSize;
  const char16_t* const units = setting.text.data();
  const std::size_t n = setting.text.size();
  const InlineRun* run = setting.runsBegin;
  std::size_t i = 0;
  while (i < n) {
    while (run != setting.runsEnd && run->location < i) ++run;
    const std::size_t runAt = run == setting.runsEnd ? n : std::min(run->location, n);
    for (;;) {
      const PlainStop stop = placePlain(units, i, runAt, n, wide, limit, line.width, lineHasCluster);
      i = stop.at;
      if (!stop.lineFull) break;
      endLine(i);
    }
    if (i == n) break;
    std::size_t next = i + 1;
    while (next < n && !isPlain(units[next])) ++next;
    forEachCluster(setting, i, next, place);
    i = next;
  }
  if (line.range.location < n) endLine(n);
}

// Runs in order of location, those at one location in the order given.
void sortByLocation(std::vector<InlineRun>& runs) {
  const auto byLocation = [](const InlineRun& a, const InlineRun& b) { return a.location < b.location; };
  if (!std::is_sorted(runs.begin(), runs.end(), byLocation)) std::stable_sort(runs.begin(), runs.end(), byLocation);
}

Setting settingOf(std::u16string_view text, const std::vector<InlineRun>& runs, const RichTextStyle& style) {
  return {text, runs.data(), runs.data() + runs.size(), style};
}

}  // namespace

// Flattened: the cluster walk and the line breaking inline into one loop.
[[gnu::flatten]] RichTextLayout::RichTextLayout(std::u16string text, double width, RichTextStyle style,
                                                std::vector<InlineRun> runs)
    : text_(std::move(text)), width_(width), style_(style), runs_(std::move(runs)) {
  sortByLocation(runs_);
  lines_.reserve(4);
  breakLines(settingOf(text_, runs_, style_), width_, [this](const RichTextLine& line) { lines_.push_back(line); });
}

[[gnu::flatten]] std::size_t RichTextLayout::countLines(std::u16string_view text, double width, const RichTextStyle& style,
                                                       std::vector<InlineRun> runs) {
  sortByLocation(runs);
  std::size_t count = 0;
  breakLines(settingOf(text, runs, style), width, [&count](const RichTextLine&) { ++count; });
  return count;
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
  // A unit inside a cluster (a pair's second half, a mark) has the cluster's caret.
  double x = 0;
  forEachCluster(settingOf(text_, runs_, style_), l.range.location, l.range.end(), [&](const Cluster& c) {
    if (c.end <= index) x += c.width;
  });
  return x;
}

std::size_t RichTextLayout::caretAt(std::size_t line, double x) const {
  if (line >= lines_.size()) return text_.size();
  const RichTextLine& l = lines_[line];
  std::size_t caret = l.range.end();
  bool found = false;
  double left = 0;
  forEachCluster(settingOf(text_, runs_, style_), l.range.location, l.range.end(), [&](const Cluster& c) {
    if (found) return;
    if (c.lineBreak || x < left + c.width / 2) {
      caret = c.start;
      found = true;
    }
    left += c.width;
  });
  return caret;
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
