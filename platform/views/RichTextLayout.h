#pragma once
// Rich text laid out in lines of a fixed pitch, for views that colour ranges, set
// pictures inside the text and fold after a number of lines. It extends the
// deterministic measure (TextMeasure.h), whose advances it uses, with:
// - lines a fixed pitch apart (baseline to baseline), the first baseline a fixed
//   distance below the top; the height of n lines is n × pitch;
// - inline runs: one UTF-16 unit of the text (a space standing for a picture) set
//   with a width, ascent and descent of its own;
// - everything counted in UTF-16 code units: line ranges, carets and hit-testing.
//
// Line breaking: from unit 0, each line takes character clusters (a code point and the
// combining marks after it) while they fit the width; the cluster that would cross it
// starts the next line, and a line always holds at least one cluster, so lines break
// between clusters, never inside a word's surrogate pair. A line break ("\n", "\r",
// "\r\n", U+2028, U+2029) ends its line and belongs to it; a break at the very end
// adds no empty line. A width of 0 or less, or an infinite one, means unlimited.
//
// A line's ascent is the font size and its descent a fifth of it (together the
// measure's line height of 1.2 × size); an inline run raises them to its own.
//
// Inputs outside the text are made safe, never trusted: an inline run beyond the text,
// or on the second half of a surrogate pair, is ignored; ranges and indexes asked
// about are clamped to the text.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "views/Geometry.h"
#include "views/TextUnits.h"

namespace platform {

struct RichTextStyle {
  double fontSize = 15;
  double linePitch = 25;      // baseline to baseline
  double firstBaseline = 15;  // from the top of the text to line 0's baseline
};

// One unit of the text set as a run of its own measure.
struct InlineRun {
  std::size_t location = 0;
  double width = 0;
  double ascent = 0;
  double descent = 0;
};

struct RichTextLine {
  TextRange range;  // its units, a line break at its end included
  double width = 0;
  double ascent = 0;
  double descent = 0;
};

class RichTextLayout {
 public:
  RichTextLayout() = default;
  RichTextLayout(std::u16string text, double width, RichTextStyle style = {}, std::vector<InlineRun> runs = {});

  // The number of lines the same text would be laid out in, with nothing kept: for
  // measuring a height alone.
  static std::size_t countLines(std::u16string_view text, double width, const RichTextStyle& style,
                               std::vector<InlineRun> runs = {});

  const std::u16string& text() const { return text_; }
  double width() const { return width_; }
  const RichTextStyle& style() const { return style_; }
  const std::vector<RichTextLine>& lines() const { return lines_; }
  std::size_t lineCount() const { return lines_.size(); }

  // The pitch times the number of lines, counting at most `maxLines` (0: all); 0 for
  // an empty text.
  double height(std::size_t maxLines = 0) const;
  // The first unit after the first `count` lines; the text's length when it has no more.
  std::size_t indexAfterLines(std::size_t count) const;

  // The line holding unit `index` (the last line for the text's end); 0 for an empty text.
  std::size_t lineOf(std::size_t index) const;
  // The distance from line `line`'s start to the caret before unit `index`, that index
  // clamped to the line (its end is the line's width).
  double offsetInLine(std::size_t line, std::size_t index) const;
  // The caret nearest to `x` in line `line`: a point on the left half of a cluster
  // gives the caret before it, on the right half the caret after it.
  std::size_t caretAt(std::size_t line, double x) const;
  // The band a touch on line `line` must fall in: from x 0 and y pitch × line, as wide
  // as the line and as high as its ascent and descent.
  Rect bandOf(std::size_t line) const;
  // The first line whose band holds `p`; none when no band does.
  std::optional<std::size_t> lineAt(Point p) const;
  // The caret a touch at `p` lands on; none when it falls in no line's band.
  std::optional<std::size_t> caretAt(Point p) const;
  // The part of `range` on each line it touches: from its first caret to its last, at
  // y pitch × line, as high as the line's ascent and descent plus `extraHeight`.
  std::vector<Rect> rectsOf(TextRange range, double extraHeight = 0) const;
  // Where line `line`'s baseline starts, in the text's coordinates.
  Point baselineOrigin(std::size_t line) const;

 private:
  std::u16string text_;
  double width_ = 0;
  RichTextStyle style_;
  std::vector<InlineRun> runs_;  // by location
  std::vector<RichTextLine> lines_;
};

}  // namespace platform
