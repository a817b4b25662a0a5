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

bool TextView::shouldChangeText(TextRange range, const std::string& replacement) {
  auto d = delegate();
  return !d || d->textViewShouldChangeText(*this, range, replacement);
}

void TextView::didChangeText() {
  if (auto d = delegate()) d->textViewDidChange(*this);
}

bool TextView::handleTap(Point) {
  if (editable_) becomeFirstResponder();
  return true;
}

std::optional<std::string> TextView::visibleText() const {
  if (text().empty()) return std::nullopt;
  return text();
}

}  // namespace platform
