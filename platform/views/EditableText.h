#pragma once
// The text of a text field or a text view and a person's typing into it, in the
// phone's order: begin editing (become first responder), clear the old text when
// there is any, type each character cluster at the end, end editing (resign). A
// change the input refuses leaves the text as it was and typing goes on.
//
// `Input` derives from View and from EditableText<Input>, befriends it and answers:
//   bool canBeUsed() const: whether a person can type into it now;
//   bool shouldChangeText(TextRange, const std::string&): the delegate's consent;
//   void didChangeText(): tells the delegate or runs the actions of a change.

#include <string>
#include <utility>

#include "views/TextBuffer.h"
#include "views/TextUnits.h"

namespace platform {

template <class Input>
class EditableText {
 public:
  const std::string& text() const { return text_.text(); }
  // Programmatic: no delegate calls and no actions, as on the phone.
  void setText(std::string text) {
    text_.assign(std::move(text));
    typed_ = false;
  }
  // True when the text is a person's typing, false when the app set it.
  bool textIsTyped() const { return typed_; }

  // ---- A person's input (the driver's); false, and nothing happens, when the input
  // cannot be used.
  // Replaces the text as typed: all four steps.
  bool typeText(const std::string& text) {
    auto& input = self();
    if (!input.canBeUsed() || !input.becomeFirstResponder()) return false;
    if (!text_.text().empty()) replace({0, text_.length()}, "");
    insertText(text);
    input.resignFirstResponder();
    return true;
  }
  // Types at the end while editing (the third step only); false when not editing.
  bool insertText(const std::string& text) {
    auto& input = self();
    if (!input.canBeUsed() || !input.isFirstResponder()) return false;
    for (const auto& cluster : characterClusters(text)) replace({text_.length(), 0}, cluster);
    return true;
  }

 protected:
  EditableText() = default;
  ~EditableText() = default;

 private:
  Input& self() { return static_cast<Input&>(*this); }
  void replace(TextRange range, const std::string& replacement) {
    if (!self().shouldChangeText(range, replacement)) return;
    text_.replace(range, replacement);
    typed_ = true;
    self().didChangeText();
  }

  TextBuffer text_;
  bool typed_ = false;
};

}  // namespace platform
