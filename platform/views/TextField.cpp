/*
 * Connects the field's responder and editing hooks to its delegate and to its control actions.
 * Each should-hook asks the delegate and answers yes when none is set. Each did-hook tells the
 * delegate, then sends the matching action. The clear button and the return key are the driver's
 * presses, and each checks first that the field can be used.
 */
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

bool TextField::shouldChangeText(TextRange range, const std::string& replacement) {
  auto d = delegate();
  return !d || d->textFieldShouldChangeCharacters(*this, range, replacement);
}

bool TextField::pressClearButton() {
  if (!canBeUsed() || text().empty()) return false;
  bool editing = isEditing();
  // The mode decides whether the button shows. always shows it at any time, whileEditing only
  // while the field is first responder, and unlessEditing only while it is not. never makes every
  // press a no-op.
  bool shown = clearButtonMode_ == ClearButtonMode::always ||
               (clearButtonMode_ == ClearButtonMode::whileEditing && editing) ||
               (clearButtonMode_ == ClearButtonMode::unlessEditing && !editing);
  if (!shown) return false;
  if (auto d = delegate(); d && !d->textFieldShouldClear(*this)) return false;
  setText({});
  sendActions(ControlEvent::editingChanged);
  return true;
}

bool TextField::pressReturnKey() {
  if (!canBeUsed() || !isEditing()) return false;
  // The delegate's answer is ignored: the editingDidEndOnExit actions run either way, and nothing
  // here resigns the field.
  if (auto d = delegate()) d->textFieldShouldReturn(*this);
  sendActions(ControlEvent::editingDidEndOnExit);
  return true;
}

bool TextField::handleTap(Point) {
  // Answers true whether or not the field is enabled; only an enabled field starts editing.
  if (isEnabled()) becomeFirstResponder();
  return true;
}

std::optional<std::string> TextField::visibleText() const {
  if (text().empty()) {
    if (placeholder_.empty()) return std::nullopt;
    return placeholder_;
  }
  if (!secure_) return text();
  std::string dots;
  // One bullet per character cluster, not per byte or code point: "e" followed by a combining
  // accent shows one dot, and "ab" shows two.
  for (std::size_t i = 0, n = characterClusters(text()).size(); i < n; ++i) dots += "\u2022";
  return dots;
}

}  // namespace platform
