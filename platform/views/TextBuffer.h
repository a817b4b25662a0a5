#pragma once
// The text of an editable input: UTF-8 bytes that a person's edits address in UTF-16
// code units, as the phone's strings count. The buffer keeps, with the text, its length
// in units and one checkpoint (a units offset and the byte where it starts), and every
// change moves them, so that typing at the end, or on from the last change, walks what
// it types and not the whole text. Everything else walks from the start, as
// byteOffsetOfUtf16 does.
//
// The results are those of the whole-text functions beside it: length() is
// utf16Length(text()), and replace(range, s) leaves replaceUtf16Range(text(), range, s),
// malformed bytes included.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "views/TextUnits.h"

namespace platform {

class TextBuffer {
 public:
  TextBuffer() = default;
  explicit TextBuffer(std::string text) { assign(std::move(text)); }

  const std::string& text() const { return text_; }
  // In UTF-16 code units.
  std::size_t length() const { return length_; }

  // Replaces the whole text; counts it once.
  void assign(std::string text);
  // The UTF-16 range, clamped to the text, replaced by `replacement` in place.
  void replace(TextRange range, std::string_view replacement);

 private:
  // The boundary at UTF-16 offset `utf16`, as byteOffsetOfUtf16 finds it.
  TextMark markAt(std::size_t utf16) const;

  std::string text_;
  std::size_t length_ = 0;
  TextMark checkpoint_;  // a boundary in the text, where the last change ended
};

}  // namespace platform
