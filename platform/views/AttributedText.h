#pragma once
// Text with fonts and colours over ranges. Ranges count UTF-16 code units, as the
// phone's strings do, so an app's range arithmetic carries over unchanged.

#include <optional>
#include <string>
#include <vector>

#include "views/Geometry.h"
#include "views/TextUnits.h"

namespace platform {

struct TextAttributes {
  std::optional<Font> font;
  std::optional<Color> color;
  bool operator==(const TextAttributes&) const = default;
};

struct AttributedRun {
  TextRange range;
  TextAttributes attributes;
  bool operator==(const AttributedRun&) const = default;
};

class AttributedText {
 public:
  AttributedText() = default;
  // The whole text carries `attributes` (when any is set).
  explicit AttributedText(std::string text, TextAttributes attributes = {});

  const std::string& text() const { return text_; }
  // In UTF-16 code units.
  std::size_t length() const { return length_; }
  // Later runs win where they overlap. A range reaching past the text is cut at its
  // end (the phone would throw; a screen's miscounted range must not end the app).
  void addAttributes(TextRange range, TextAttributes attributes);
  const std::vector<AttributedRun>& runs() const { return runs_; }

  // The font and colour at a UTF-16 offset, or the fallback where no run sets one.
  Font fontAt(std::size_t utf16, const Font& fallback) const;
  Color colorAt(std::size_t utf16, const Color& fallback) const;

  bool operator==(const AttributedText&) const = default;

 private:
  std::string text_;
  std::size_t length_ = 0;
  std::vector<AttributedRun> runs_;
};

}  // namespace platform
