#include "views/TextField.h"

namespace platform {

TextField::TextField(Rect frame) : Control(frame) {}

bool TextField::shouldBecomeFirstResponder() {
  auto d = delegate();
  return !d || d->textFieldShouldBeginEditing(*this);
}

void TextField::didBecomeFirstResponder() {
  if (auto d = delegate()) d->textFieldDidBeginEditing(*this);
  sendActions(ControlEvent::editingDidBegin);
}

bool TextField::shouldResignFirstResponder() {
  auto d = delegate();
  return !d || d->textFieldShouldEndEditing(*this);
}

void TextField::didResignFirstResponder() {
  if (auto d = delegate()) d->textFieldDidEndEditing(*this);
  sendActions(ControlEvent::editingDidEnd);
}

bool TextField::replace(TextRange range, const std::string& replacement) {
  if (auto d = delegate(); d && !d->textFieldShouldChangeCharacters(*this, range, replacement)) return false;
  text_ = replaceUtf16Range(text_, range, replacement);
  sendActions(ControlEvent::editingChanged);
  return true;
}

bool TextField::typeText(const std::string& text) {
  if (!canBeUsed() || !becomeFirstResponder()) return false;
  if (!text_.empty()) replace({0, utf16Length(text_)}, "");
  insertText(text);
  resignFirstResponder();
  return true;
}

bool TextField::insertText(const std::string& text) {
  if (!canBeUsed() || !isEditing()) return false;
  for (const auto& cluster : characterClusters(text)) replace({utf16Length(text_), 0}, cluster);
  return true;
}

bool TextField::pressClearButton() {
  if (!canBeUsed() || text_.empty()) return false;
  bool editing = isEditing();
  bool shown = clearButtonMode_ == ClearButtonMode::always ||
               (clearButtonMode_ == ClearButtonMode::whileEditing && editing) ||
               (clearButtonMode_ == ClearButtonMode::unlessEditing && !editing);
  if (!shown) return false;
  if (auto d = delegate(); d && !d->textFieldShouldClear(*this)) return false;
  text_.clear();
  sendActions(ControlEvent::editingChanged);
  return true;
}

bool TextField::pressReturnKey() {
  if (!canBeUsed() || !isEditing()) return false;
  if (auto d = delegate()) d->textFieldShouldReturn(*this);
  sendActions(ControlEvent::editingDidEndOnExit);
  return true;
}

bool TextField::handleTap(Point) {
  if (isEnabled()) becomeFirstResponder();
  return true;
}

std::optional<std::string> TextField::visibleText() const {
  if (text_.empty()) {
    if (placeholder_.empty()) return std::nullopt;
    return placeholder_;
  }
  if (!secure_) return text_;
  std::string dots;
  for (std::size_t i = 0, n = characterClusters(text_).size(); i < n; ++i) dots += "\u2022";
  return dots;
}

}  // namespace platform
