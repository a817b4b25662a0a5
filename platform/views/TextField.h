#pragma once
// A one-line editable text field. The driver types into it with typeText, which
// goes through the same steps as a person's typing, in the phone's order:
//   1. begin editing (becomes first responder: shouldBeginEditing, then
//      didBeginEditing and the editingDidBegin actions),
//   2. the old text is cleared (shouldChangeCharacters over the whole text with "",
//      then the editingChanged actions), when there is any,
//   3. each character cluster is typed at the end (shouldChangeCharacters with an
//      empty range at the end, then the editingChanged actions); a refused change
//      leaves the text as it was and typing goes on,
//   4. end editing (resigns: shouldEndEditing, then didEndEditing and the
//      editingDidEnd actions).

#include <memory>
#include <optional>
#include <string>

#include "views/Control.h"
#include "views/EditableText.h"
#include "views/Label.h"
#include "views/TextUnits.h"

namespace platform {

class TextField;

enum class KeyboardType { standard, asciiCapable, numbersAndPunctuation, url, numberPad, phonePad, emailAddress, decimalPad };
enum class ReturnKeyType { standard, go, next, search, send, done };
enum class ClearButtonMode { never, whileEditing, unlessEditing, always };
enum class BorderStyle { none, line, bezel, roundedRect };

// Every answer defaults to what the phone does without a delegate.
class TextFieldDelegate {
 public:
  virtual ~TextFieldDelegate() = default;
  virtual bool textFieldShouldBeginEditing(TextField&) { return true; }
  virtual void textFieldDidBeginEditing(TextField&) {}
  virtual bool textFieldShouldEndEditing(TextField&) { return true; }
  virtual void textFieldDidEndEditing(TextField&) {}
  // `range` in UTF-16 code units of the current text.
  virtual bool textFieldShouldChangeCharacters(TextField&, TextRange /*range*/, const std::string& /*replacement*/) {
    return true;
  }
  virtual bool textFieldShouldClear(TextField&) { return true; }
  virtual bool textFieldShouldReturn(TextField&) { return true; }
};

class TextField : public Control, public EditableText<TextField> {
 public:
  explicit TextField(Rect frame = {});

  std::string className() const override { return "UITextField"; }

  const std::string& placeholder() const { return placeholder_; }
  void setPlaceholder(std::string p) { placeholder_ = std::move(p); }
  const Font& font() const { return font_; }
  void setFont(Font f) { font_ = std::move(f); }
  const Color& textColor() const { return textColor_; }
  void setTextColor(Color c) { textColor_ = c; }
  TextAlignment textAlignment() const { return alignment_; }
  void setTextAlignment(TextAlignment a) { alignment_ = a; }
  bool isSecureTextEntry() const { return secure_; }
  void setSecureTextEntry(bool s) { secure_ = s; }
  KeyboardType keyboardType() const { return keyboardType_; }
  void setKeyboardType(KeyboardType k) { keyboardType_ = k; }
  ReturnKeyType returnKeyType() const { return returnKeyType_; }
  void setReturnKeyType(ReturnKeyType r) { returnKeyType_ = r; }
  ClearButtonMode clearButtonMode() const { return clearButtonMode_; }
  void setClearButtonMode(ClearButtonMode m) { clearButtonMode_ = m; }
  BorderStyle borderStyle() const { return borderStyle_; }
  void setBorderStyle(BorderStyle b) { borderStyle_ = b; }

  std::shared_ptr<TextFieldDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<TextFieldDelegate> d) { delegate_ = std::move(d); }

  bool isEditing() const { return isFirstResponder(); }
  bool canBecomeFirstResponder() const override { return true; }

  // ---- A person's input (the driver's) besides typeText and insertText. Each does
  // nothing and returns false when the field is disabled or cannot be touched.
  // The clear button, when its mode shows it now and there is text.
  bool pressClearButton();
  // The keyboard's return key while editing: asks shouldReturn, then runs the
  // editingDidEndOnExit actions.
  bool pressReturnKey();

  bool handleTap(Point p) override;
  // The text, as dots when secure; the placeholder when empty.
  std::optional<std::string> visibleText() const override;

 protected:
  bool shouldBecomeFirstResponder() override;
  void didBecomeFirstResponder() override;
  bool shouldResignFirstResponder() override;
  void didResignFirstResponder() override;

 private:
  friend class EditableText<TextField>;
  bool canBeUsed() const { return isEnabled() && canReceiveTouches(); }
  bool shouldChangeText(TextRange range, const std::string& replacement);
  void didChangeText() { sendActions(ControlEvent::editingChanged); }

  std::string placeholder_;
  Font font_ = Font::system(17);
  Color textColor_ = Color::black();
  TextAlignment alignment_ = TextAlignment::left;
  bool secure_ = false;
  KeyboardType keyboardType_ = KeyboardType::standard;
  ReturnKeyType returnKeyType_ = ReturnKeyType::standard;
  ClearButtonMode clearButtonMode_ = ClearButtonMode::never;
  BorderStyle borderStyle_ = BorderStyle::none;
  std::weak_ptr<TextFieldDelegate> delegate_;
};

}  // namespace platform
