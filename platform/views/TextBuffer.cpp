#include "views/TextBuffer.h"

namespace platform {

namespace {

bool isContinuationByteAt(const std::string& text, std::size_t at) {
  return at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80;
}

}  // namespace

void TextBuffer::assign(std::string text) {
  text_ = std::move(text);
  length_ = utf16Length(text_);
  checkpoint_ = {};
}

TextMark TextBuffer::markAt(std::size_t utf16) const {
  if (utf16 >= length_) return {length_, text_.size()};
  return advanceToUtf16(text_, utf16 >= checkpoint_.units ? checkpoint_ : TextMark{}, utf16);
}

void TextBuffer::replace(TextRange range, std::string_view replacement) {
  const TextMark begin = markAt(range.location);
  const TextMark end =
      range.end() >= length_ ? TextMark{length_, text_.size()} : advanceToUtf16(text_, begin, range.end());
  // Counted before the text changes, for `replacement` may view a part of it.
  const TextMark after{begin.units + utf16Length(replacement), begin.bytes + replacement.size()};
  text_.replace(begin.bytes, end.bytes - begin.bytes, replacement);
  // A code point decodes from its first byte alone, and a byte that is not a
  // continuation byte always starts one; so when neither seam is followed by a
  // continuation byte, the text before, the replacement and the rest decode as they did
  // apart. Otherwise a cut character may now be completed, or a completed one cut: the
  // whole text is counted again, as it is after assign.
  if (isContinuationByteAt(text_, begin.bytes) || isContinuationByteAt(text_, after.bytes)) {
    length_ = utf16Length(text_);
    checkpoint_ = {};
    return;
  }
  length_ = after.units + (length_ - end.units);
  checkpoint_ = after;
}

}  // namespace platform
