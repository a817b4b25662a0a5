/*
 * Stores and measures a label's text: plain and attributed text share text_, per-character fonts
 * and colours fall back to the label's own, and sizes come from TextMeasure once the line limit is
 * applied.
 */
#include "views/Label.h"

#include <algorithm>

#include "core/MainThread.h"
#include "views/TextMeasure.h"

namespace platform {

Label::Label(Rect frame) : View(frame) { setUserInteractionEnabled(false); }

void Label::setText(std::string text) {
  assertOnMainThread("Label::setText");
  text_ = std::move(text);
  // Dropping the ranges keeps fontAt and colorAt from reading offsets of the old attributed text.
  attributed_.reset();
}

void Label::setAttributedText(AttributedText text) {
  assertOnMainThread("Label::setAttributedText");
  text_ = text.text();
  attributed_ = std::move(text);
}

Font Label::fontAt(std::size_t utf16) const { return attributed_ ? attributed_->fontAt(utf16, font_) : font_; }

Color Label::colorAt(std::size_t utf16) const {
  return attributed_ ? attributed_->colorAt(utf16, textColor_) : textColor_;
}

Font Label::displayedFont() const {
  if (!adjustsFontSizeToFitWidth_ || numberOfLines_ != 1) return font_;
  const double available = frame().width();
  const double needed = TextMeasure::lineWidth(text_, font_);
  if (needed <= available || needed <= 0) return font_;
  Font shrunk = font_;
  // Example: 17 pt text needing 200 in a 100-wide label shrinks to 8.5, but with
  // minimumScaleFactor 0.6 it stops at 10.2.
  shrunk.size = std::max(font_.size * available / needed, font_.size * minimumScaleFactor_);
  return shrunk;
}

Size Label::sizeThatFits(Size size) const {
  Size limit = size;
  if (numberOfLines_ == 1) limit.width = 0;  // one line never wraps
  if (numberOfLines_ > 0) {
    // With three lines the height is capped at three line heights, unless the caller gave a
    // smaller height.
    double lines = numberOfLines_ * TextMeasure::lineHeight(font_.size);
    if (limit.height <= 0 || lines < limit.height) limit.height = lines;
  }
  return attributed_ ? TextMeasure::boundingSize(*attributed_, font_, limit)
                     : TextMeasure::boundingSize(text_, font_, limit);
}

void Label::sizeToFit() {
  Size fit = sizeThatFits({numberOfLines_ == 1 ? 0 : frame().width(), 0});
  setFrame({frame().x(), frame().y(), fit.width, fit.height});
}

std::optional<std::string> Label::visibleText() const {
  if (text_.empty()) return std::nullopt;
  return text_;
}

}  // namespace platform
