/*
 * Connects the text view's responder and editing hooks to its TextViewDelegate, answering yes when
 * no delegate is set. It also decides when the view's text counts as a prompt. Unlike a text field
 * it sends no control actions, and a tap starts editing only while the view is editable.
 */
#include "views/TextView.h"

#include <algorithm>

namespace platform {

namespace {

// A grey from the middle grey to a pale one: the colour of a prompt, not of content.
bool isLightGrey(const Color& c) {
  constexpr double kLeastLight = 0.5;
  constexpr double kMostLight = 0.9;
  constexpr double kMostTint = 0.1;
  const double least = std::min({c.red, c.green, c.blue});
  const double most = std::max({c.red, c.green, c.blue});
  // Near-neutral greys count, from mid to pale: (0.7, 0.7, 0.75) has a spread of 0.05 and lies
  // within 0.5 and 0.9, so it counts. White and black fall outside those bounds, and black content
  // is never taken for a prompt.
  return most - least <= kMostTint && least >= kLeastLight && most <= kMostLight;
}

}  // namespace

TextView::TextView(Rect frame) : ScrollView(frame) {}

// Empty text is never a prompt.
bool TextView::showsPrompt() const { return !text().empty() && !textIsTyped() && isLightGrey(textColor_); }

void TextView::setEditable(bool e) {
  editable_ = e;
  // Turning editing off asks the view to leave first responder, so an editing view stops taking
  // input.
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
  // No placeholder and no secure dots here: empty text shows nothing.
  if (text().empty()) return std::nullopt;
  return text();
}

}  // namespace platform
