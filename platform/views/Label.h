#pragma once
// A read-only text view: plain text with one font and colour, or attributed text
// whose ranges (UTF-16 code units) carry their own fonts and colours.

#include <optional>
#include <string>

#include "views/AttributedText.h"
#include "views/View.h"

namespace platform {

enum class TextAlignment { left, center, right, justified, natural };
enum class LineBreakMode { wordWrapping, charWrapping, clipping, truncatingHead, truncatingTail, truncatingMiddle };

class Label : public View {
 public:
  // Labels take no touches until a screen lets them (as on the phone).
  explicit Label(Rect frame = {});

  std::string className() const override { return "UILabel"; }

  const std::string& text() const { return text_; }
  // Plain text: drops any attributed ranges.
  void setText(std::string text);
  // Sets the text and its ranges; text() then returns its characters.
  void setAttributedText(AttributedText text);
  const std::optional<AttributedText>& attributedText() const { return attributed_; }

  const Font& font() const { return font_; }
  void setFont(Font f) { font_ = std::move(f); }
  const Color& textColor() const { return textColor_; }
  void setTextColor(Color c) { textColor_ = c; }
  TextAlignment textAlignment() const { return alignment_; }
  void setTextAlignment(TextAlignment a) { alignment_ = a; }
  // 0 means as many lines as the text needs.
  int numberOfLines() const { return numberOfLines_; }
  void setNumberOfLines(int n) { numberOfLines_ = n; }
  LineBreakMode lineBreakMode() const { return lineBreakMode_; }
  void setLineBreakMode(LineBreakMode m) { lineBreakMode_ = m; }
  // A one-line label may shrink its font so the text fits its width, down to
  // minimumScaleFactor of the font's size (0: no lower limit).
  bool adjustsFontSizeToFitWidth() const { return adjustsFontSizeToFitWidth_; }
  void setAdjustsFontSizeToFitWidth(bool adjusts) { adjustsFontSizeToFitWidth_ = adjusts; }
  double minimumScaleFactor() const { return minimumScaleFactor_; }
  void setMinimumScaleFactor(double factor) { minimumScaleFactor_ = factor; }
  // The font the plain text shows in: font(), shrunk when it must fit the width.
  Font displayedFont() const;

  // The font and colour a character shows in (UTF-16 offset), ranges included.
  Font fontAt(std::size_t utf16) const;
  Color colorAt(std::size_t utf16) const;

  // The text's size within `size`, limited to numberOfLines (TextMeasure).
  Size sizeThatFits(Size size) const;
  // Resizes to the text on one unlimited line (or wrapped within the current width
  // when it has several lines), keeping the origin.
  void sizeToFit();

  std::optional<std::string> visibleText() const override;

 private:
  std::string text_;
  std::optional<AttributedText> attributed_;
  Font font_ = Font::system(17);
  Color textColor_ = Color::black();
  TextAlignment alignment_ = TextAlignment::left;
  int numberOfLines_ = 1;
  LineBreakMode lineBreakMode_ = LineBreakMode::truncatingTail;
  bool adjustsFontSizeToFitWidth_ = false;
  double minimumScaleFactor_ = 0;
};

}  // namespace platform
