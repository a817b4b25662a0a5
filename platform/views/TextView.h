#pragma once
// A multi-line editable text view. typeText follows the same order as a text
// field's (begin, clear, each cluster, end), with textViewShouldChangeText before
// and textViewDidChange after each change; a non-editable view takes no typing.

#include <memory>
#include <optional>
#include <string>

#include "views/EditableText.h"
#include "views/Label.h"
#include "views/ScrollView.h"
#include "views/TextField.h"
#include "views/TextUnits.h"

namespace platform {

class TextView;

// Every answer defaults to what the phone does without a delegate.
class TextViewDelegate {
 public:
  virtual ~TextViewDelegate() = default;
  virtual bool textViewShouldBeginEditing(TextView&) { return true; }
  virtual void textViewDidBeginEditing(TextView&) {}
  virtual bool textViewShouldEndEditing(TextView&) { return true; }
  virtual void textViewDidEndEditing(TextView&) {}
  // `range` in UTF-16 code units of the current text; the return key types "\n".
  virtual bool textViewShouldChangeText(TextView&, TextRange /*range*/, const std::string& /*replacement*/) {
    return true;
  }
  virtual void textViewDidChange(TextView&) {}
};

class TextView : public ScrollView, public EditableText<TextView> {
 public:
  explicit TextView(Rect frame = {});

  std::string className() const override { return "UITextView"; }

  const Font& font() const { return font_; }
  void setFont(Font f) { font_ = std::move(f); }
  const Color& textColor() const { return textColor_; }
  void setTextColor(Color c) { textColor_ = c; }
  TextAlignment textAlignment() const { return alignment_; }
  void setTextAlignment(TextAlignment a) { alignment_ = a; }
  bool isEditable() const { return editable_; }
  void setEditable(bool e);
  KeyboardType keyboardType() const { return keyboardType_; }
  void setKeyboardType(KeyboardType k) { keyboardType_ = k; }
  ReturnKeyType returnKeyType() const { return returnKeyType_; }
  void setReturnKeyType(ReturnKeyType r) { returnKeyType_ = r; }

  std::shared_ptr<TextViewDelegate> delegate() const { return delegate_.lock(); }
  // The text view's own delegate; its scrolling delegate is ScrollView::setDelegate.
  void setTextViewDelegate(std::weak_ptr<TextViewDelegate> d) { delegate_ = std::move(d); }

  bool canBecomeFirstResponder() const override { return editable_; }

  // True while the view shows a prompt rather than content: a text the app set (not a
  // person's typing) in a light grey, as screens put a prompt such as "请输入文字" in an
  // empty text view and clear it when editing begins. A person reads it as the view's
  // placeholder.
  bool showsPrompt() const;

  // A person types with typeText and insertText; a view that is not editable or not
  // touchable takes no typing.
  bool handleTap(Point p) override;
  std::optional<std::string> visibleText() const override;

 protected:
  bool shouldBecomeFirstResponder() override;
  void didBecomeFirstResponder() override;
  bool shouldResignFirstResponder() override;
  void didResignFirstResponder() override;

 private:
  friend class EditableText<TextView>;
  bool canBeUsed() const { return editable_ && canReceiveTouches(); }
  bool shouldChangeText(TextRange range, const std::string& replacement);
  void didChangeText();

  Font font_ = Font::system(12);
  Color textColor_ = Color::black();
  TextAlignment alignment_ = TextAlignment::left;
  bool editable_ = true;
  KeyboardType keyboardType_ = KeyboardType::standard;
  ReturnKeyType returnKeyType_ = ReturnKeyType::standard;
  std::weak_ptr<TextViewDelegate> delegate_;
};

}  // namespace platform
