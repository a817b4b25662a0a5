#pragma once
// The bar in which a person writes a reply in a feed screen. The host makes it at the
// bottom of its view when a reply starts and adds it there; the bar dims the host's view
// behind it, rises above the keyboard and follows it, grows upwards with its text (44
// points for one line, the wrapped height + 24 beyond, never above 78, its bottom edge
// fixed), sends on "发表" or on the return key (0.1 s later, without a line break), hands
// the text and replyTag to its delegate and closes; a tap on the dimmed area closes it
// without sending. Either way the delegate hears destorySelf and removes the bar.
//
// An empty text is not sent and the bar stays open. A closed bar stays closed: a
// return-key send still pending when it closed does nothing.
//
// While its keyboard is up the bar switches the keyboard manager off, so that the
// manager neither moves the screen nor adds its toolbar, and back on when the keyboard
// goes down or send is pressed (with an empty text too).

#include <memory>
#include <string>

#include "richfeed/InputDelegate.h"
#include "core/NotificationCenter.h"
#include "core/Timer.h"
#include "views/Button.h"
#include "views/ImageView.h"
#include "views/Label.h"
#include "views/TextField.h"
#include "views/TextView.h"
#include "views/View.h"

class YMReplyInputView : public platform::View, public platform::TextViewDelegate {
 public:
  static constexpr double kInputHeightWithShadow = 44;
  static constexpr double kMaximumHeight = 78;
  static constexpr double kTopGap = 8;
  static constexpr double kReturnKeySendDelay = 0.1;

  // Builds the bar in `frame` and its dimming view in `aboveView`, and shows it, asking
  // for the keyboard; the host adds the bar to `aboveView` right after.
  static std::shared_ptr<YMReplyInputView> initWithFrame(platform::Rect frame,
                                                         const std::shared_ptr<platform::View>& aboveView);
  // Use initWithFrame.
  explicit YMReplyInputView(platform::Rect frame);
  ~YMReplyInputView() override;

  const std::string& text() const { return textView->text(); }
  void setText(std::string text);
  void setPlaceholder(std::string text) { lblPlaceholder->setText(std::move(text)); }

  void layoutSubviews() override;
  // Listens to the keyboard while the bar has a parent.
  void willMoveToSuperview(platform::View* newSuperview) override;

  void textViewDidBeginEditing(platform::TextView&) override;
  void textViewDidEndEditing(platform::TextView&) override;
  bool textViewShouldChangeText(platform::TextView&, platform::TextRange range, const std::string& replacement) override;
  void textViewDidChange(platform::TextView&) override;

  std::weak_ptr<InputDelegate> delegate;
  // The row the reply is for, set by the host.
  int replyTag = 0;
  // Points; 216 until a keyboard notification reports the real value.
  double keyboardHeight = 216;
  double keyboardAnimationDuration = 0.4;
  int keyboardAnimationCurve = 0;
  // True while the bar follows the keyboard.
  bool autoResizeOnKeyboardVisibilityChanged = false;

  std::shared_ptr<platform::TextView> textView;
  // Over the text input (one of its subviews); "评论..." unless the host sets another.
  std::shared_ptr<platform::Label> lblPlaceholder;
  std::shared_ptr<platform::Button> sendButton;
  std::shared_ptr<platform::TextField> textViewBackgroundView;
  std::shared_ptr<platform::ImageView> inputBackgroundView;
  // The dimming view, in the host's view; it stays there, hidden, after the bar has gone.
  std::shared_ptr<platform::View> tapView;

 private:
  void composeView();
  void showCommentView();
  void fitText();
  void adjustTextInputHeightForText(const std::string& text, bool animated);
  void beganEditing();
  void endedEditing();
  void keyboardWillShow(const platform::Notification& n);
  void keyboardWillHide(const platform::Notification& n);
  void keyboardDidShow(const platform::Notification& n);
  void updateKeyboardProperties(const platform::Notification& n);
  void listenForKeyboardNotifications(bool listen);
  void sendButtonPressed();
  void disappear();
  void showPlaceholderWhenEmpty();

  std::shared_ptr<platform::View> separator_;
  std::shared_ptr<platform::Timer> pendingSend_;
  bool closed_ = false;
};
