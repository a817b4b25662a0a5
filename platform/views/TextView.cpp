#include "views/TextView.h"

namespace platform {

TextView::TextView(Rect frame) : ScrollView(frame) {}

void TextView::setEditable(bool e) {
  editable_ = e;
  if (!e) resignFirstResponder();
}

bool TextView::shouldBecomeFirstResponder() {
  auto d = delegate();
  return !d || d->textViewShouldBeginEditing(*this);
}

void TextView::didBecomeFirstResponder() {
  if (auto d = delegate()) d->textViewDidBeginEditing(*this);
}

bool TextView::shouldResignFirstResponder() {
  auto d = delegate();
  return !d || d->textViewShouldEndEditing(*this);
}

void TextView::didResignFirstResponder() {
  if (auto d = delegate()) d->textViewDidEndEditing(*this);
}

bool TextView::replace(TextRange range, const std::string& replacement) {
  if (auto d = delegate(); d && !d->textViewShouldChangeText(*this, range, replacement)) return false;
  text_ = replaceUtf16Range(text_, range, replacement);
  if (auto d = delegate()) d->textViewDidChange(*this);
  return true;
}

bool TextView::typeText(const std::string& text) {
  if (!canBeUsed() || !becomeFirstResponder()) return false;
  if (!text_.empty()) replace({0, utf16Length(text_)}, "");
  insertText(text);
  resignFirstResponder();
  return true;
}

bool TextView::insertText(const std::string& text) {
  if (!canBeUsed() || !isFirstResponder()) return false;
  for (const auto& cluster : characterClusters(text)) replace({utf16Length(text_), 0}, cluster);
  return true;
}

bool TextView::handleTap(Point) {
  if (editable_) becomeFirstResponder();
  return true;
}

std::optional<std::string> TextView::visibleText() const {
  if (text_.empty()) return std::nullopt;
  return text_;
}

}  // namespace platform
