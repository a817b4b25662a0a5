/*
 * Builds and drives the reply bar. initWithFrame makes the dimming view in the host's view,
 * composes the subviews, sizes the bar for an empty text without animation, lays it out and asks
 * for the keyboard. Keyboard notifications, heard only while the bar has a superview, record the
 * keyboard's height, duration and curve. beganEditing and endedEditing use those values to lift
 * the bar by the keyboard's height and drop it back. Every text change refits the height through
 * heightDecidingText and the two sizeForFont measures. The return key schedules a send, and both
 * sending and a tap on the dimmed area end in disappear, which runs once.
 */
#include "richfeed/YMReplyInputView.h"

#include <algorithm>

#include "richfeed/ReplyInputMeasure.h"
#include "controllers/Keyboard.h"
#include "controllers/KeyboardManager.h"
#include "controllers/Screen.h"
#include "ui/Palette.h"
#include "views/GestureRecognizer.h"
#include "views/TextMeasure.h"
#include "views/TextUnits.h"

namespace {

const platform::Font kTextFont = platform::Font::system(15);
const platform::Color kSeparator = platform::Color::rgb(227, 227, 229);
constexpr double kDimmedAlpha = 0.6;
constexpr double kFitSeconds = 0.1;
// Room left around the wrapped text: the text input's own padding, and the bar's above
// and below the text input.
constexpr double kTextPadding = 16;
constexpr double kWrappedTextMaximumHeight = 170;
constexpr double kBarAroundText = 24;
constexpr double kBarAroundInput = 18;
// Only changes within the first 140 characters fit the height ahead of the change.
constexpr std::size_t kFitAheadLimit = 140;

double screenWidth() { return platform::Screen::main().width(); }

// The phone's animation curves by number; the keyboard's own (7) eases in and out.
platform::AnimationTiming timingOfCurve(int curve) {
  // Curve 0, which keyboardAnimationCurve holds before any notification, and every number other
  // than 1–3 take the ease-in-out default.
  switch (curve) {
    case 1:
      return platform::AnimationTiming::easeIn;
    case 2:
      return platform::AnimationTiming::easeOut;
    case 3:
      return platform::AnimationTiming::linear;
    default:
      return platform::AnimationTiming::easeInOut;
  }
}

}  // namespace

std::shared_ptr<YMReplyInputView> YMReplyInputView::initWithFrame(platform::Rect frame,
                                                                  const std::shared_ptr<platform::View>& aboveView) {
  auto bar = std::make_shared<YMReplyInputView>(frame);
  std::weak_ptr<YMReplyInputView> weak = bar;
  // As wide as the bar's frame and as tall as the whole screen, from the host's origin; it stays
  // hidden until showCommentView.
  bar->tapView = std::make_shared<platform::View>(platform::Rect{0, 0, frame.width(), platform::Screen::main().height()});
  bar->tapView->setBackgroundColor(platform::Color::black());
  bar->tapView->setHidden(true);
  auto tap = std::make_shared<platform::TapGestureRecognizer>();
  // The closure holds the bar weakly, so the dimming view left behind in the host does not keep a
  // released bar alive.
  tap->addTarget(bar.get(), "disappear", [weak](platform::GestureRecognizer&) {
    if (auto self = weak.lock()) self->disappear();
  });
  bar->tapView->addGestureRecognizer(tap);
  aboveView->addSubview(bar->tapView);
  // This must run after make_shared: composeView passes shared_from_this to the text view as its
  // delegate, which a constructor could not do.
  bar->composeView();
  // For "" both measures agree, so the bar starts at 44 points, with its bottom edge kept where
  // frame put it.
  bar->adjustTextInputHeightForText("", false);
  bar->layoutSubviews();
  // Shown last, once every subview exists. Its beganEditing lifts the bar by the default 216
  // points until a notification reports the real keyboard.
  bar->showCommentView();
  return bar;
}

YMReplyInputView::YMReplyInputView(platform::Rect frame) : View(frame) {}

YMReplyInputView::~YMReplyInputView() {
  // A pending return-key send is stopped so that its timer does not outlive the bar.
  if (pendingSend_) pendingSend_->invalidate();
}

void YMReplyInputView::composeView() {
  const platform::Rect frame = this->frame();
  inputBackgroundView = std::make_shared<platform::ImageView>(platform::Rect{0, 0, frame.width(), frame.height()});
  inputBackgroundView->setBackgroundColor(platform::Color::clear());
  addSubview(inputBackgroundView);

  textViewBackgroundView = std::make_shared<platform::TextField>(platform::Rect{0, 0, frame.width(), frame.height()});
  textViewBackgroundView->setBorderStyle(platform::BorderStyle::roundedRect);
  // Disabled and untouchable, so touches reach the text input it sits behind; it serves only as
  // the input's rounded frame.
  textViewBackgroundView->setEnabled(false);
  textViewBackgroundView->setUserInteractionEnabled(false);
  addSubview(textViewBackgroundView);

  // Its height starts at 0. The height fit sets the y and height, and layoutSubviews resets the x
  // to 5 and the width to the screen's width less 75.
  textView = std::make_shared<platform::TextView>(platform::Rect{70, kTopGap, screenWidth() - 135, 0});
  textView->setFont(kTextFont);
  textView->setBackgroundColor(platform::Color::clear());
  textView->setShowsHorizontalScrollIndicator(false);
  textView->setShowsVerticalScrollIndicator(false);
  textView->setContentInset({-4, -2, -4, 0});
  textView->setReturnKeyType(platform::ReturnKeyType::send);
  textView->setTextViewDelegate(std::static_pointer_cast<YMReplyInputView>(shared_from_this()));
  addSubview(textView);

  // Inside the text input, so that a person reads it as the input's placeholder.
  lblPlaceholder = std::make_shared<platform::Label>(platform::Rect{8, 2, 160, 20});
  lblPlaceholder->setFont(kTextFont);
  lblPlaceholder->setTextColor(platform::Color::lightGray());
  lblPlaceholder->setBackgroundColor(platform::Color::clear());
  lblPlaceholder->setText("评论...");
  textView->addSubview(lblPlaceholder);

  sendButton = std::make_shared<platform::Button>(platform::ButtonType::custom);
  sendButton->setTitle("发表");
  sendButton->setTitleColor(platform::Color::white());
  sendButton->titleLabel()->setFont(kTextFont);
  sendButton->setBackgroundColor(kBrandOrange);
  sendButton->setCornerRadius(3);
  sendButton->setClipsToBounds(true);
  platform::onTap(*sendButton, this, "sendButtonPressed:", &YMReplyInputView::sendButtonPressed);
  addSubview(sendButton);

  separator_ = std::make_shared<platform::View>();
  separator_->setBackgroundColor(kSeparator);
  addSubview(separator_);
  // The clear background image goes behind every other subview, regardless of the order they were
  // added.
  sendSubviewToBack(inputBackgroundView);
}

void YMReplyInputView::layoutSubviews() {
  if (!textView) return;
  const double width = screenWidth();
  platform::Rect input = textView->frame();
  // Keeps the y and height set by the height fit. On a 375-point screen the input spans x 5–305,
  // and the 55-point send button sits at x 310.
  input = {5, input.y(), width - 75, input.height()};
  textView->setFrame(input);
  // The rounded field is 3 points taller than the input and has the same origin.
  textViewBackgroundView->setFrame({input.x(), input.y(), input.width(), input.height() + 3});
  // At (8, topGap + 2) in the bar.
  lblPlaceholder->setFrame({8 - input.x(), kTopGap + 2 - input.y(), 230, 20});
  sendButton->setFrame({width - 65, input.y(), 55, 27});
  setBackgroundColor(platform::Color::white());
  separator_->setFrame({0, 0, width, 1});
}

void YMReplyInputView::showCommentView() {
  setHidden(false);
  tapView->setHidden(false);
  // Alpha 0.6 over the black view gives the dimming; disappear restores an alpha of 1 when it
  // hides the view.
  tapView->setAlpha(kDimmedAlpha);
  // Set before beganEditing, which moves the bar only while this is true.
  autoResizeOnKeyboardVisibilityChanged = true;
  textView->becomeFirstResponder();
  beganEditing();
}

void YMReplyInputView::setText(std::string text) {
  textView->setText(std::move(text));
  showPlaceholderWhenEmpty();
  fitText();
}

void YMReplyInputView::showPlaceholderWhenEmpty() { lblPlaceholder->setHidden(!textView->text().empty()); }

void YMReplyInputView::fitText() { adjustTextInputHeightForText(textView->text(), true); }

void YMReplyInputView::adjustTextInputHeightForText(const std::string& text, bool animated) {
  // The wrapped measure keeps the lines within its maximum height; beyond them the
  // height is settled, whatever follows (but for the count of line breaks).
  const double width = textView->frame().width() - kTextPadding;
  // The number of lines at the font's line height that fit in 170 points, rounded down;
  // heightDecidingText keeps only enough text for that many lines.
  const auto keptLines = static_cast<std::size_t>(kWrappedTextMaximumHeight / platform::TextMeasure::lineHeight(kTextFont.size));
  const std::string measured = heightDecidingText(text, kTextFont, width, keptLines);
  const double oneLine = sizeForFont(measured, kTextFont).height;
  const double wrapped = sizeForFont(measured, kTextFont, {width, kWrappedTextMaximumHeight}).height;
  // Text that wraps no higher than one line gives 44. Otherwise the height is the wrapped height
  // plus 24, capped at 78. Example: a wrapped 36 gives 60, and anything above 54 gives 78.
  const double height = std::min(wrapped == oneLine ? kInputHeightWithShadow : wrapped + kBarAroundText, kMaximumHeight);
  auto changes = [this, height] {
    const platform::Rect old = frame();
    // The bar's y moves up by the growth so that its bottom stays put: going from 44 to 60 points
    // at y 600 moves it to y 584.
    setFrame({0, old.y() - (height - old.height()), old.width(), height});
    inputBackgroundView->setFrame({0, 0, old.width(), height});
    const platform::Rect input = textView->frame();
    // The input keeps 8 points above and 10 below inside the bar, so its height is the bar's
    // height less 18.
    textView->setFrame({input.x(), kTopGap, input.width(), height - kBarAroundInput});
    // Re-aligns the rounded field, the placeholder and the send button to the new input frame.
    layoutSubviews();
  };
  if (animated) {
    View::animate(kFitSeconds, changes);
  } else {
    changes();
  }
}

void YMReplyInputView::beganEditing() {
  if (autoResizeOnKeyboardVisibilityChanged) {
    platform::AnimationOptions options;
    options.timing = timingOfCurve(keyboardAnimationCurve);
    // Lifts the bar by a translation of the keyboard's height, using the keyboard's own duration
    // and curve; endedEditing's identity transform undoes it.
    View::animate(
        keyboardAnimationDuration, [this] { setTransform(platform::Transform::translation(0, -keyboardHeight)); }, {},
        options);
    fitText();
  }
}

void YMReplyInputView::endedEditing() {
  if (autoResizeOnKeyboardVisibilityChanged) {
    platform::AnimationOptions options;
    options.timing = timingOfCurve(keyboardAnimationCurve);
    View::animate(keyboardAnimationDuration, [this] { setTransform(platform::Transform::identity()); }, {}, options);
    fitText();
  }
  // This is outside the check, so the placeholder updates even when the bar no longer follows the
  // keyboard.
  showPlaceholderWhenEmpty();
}

void YMReplyInputView::textViewDidBeginEditing(platform::TextView&) {
  // The keyboard manager hears the keyboard's will-show before the bar does: switched off
  // here, it leaves the screen where it is when the keyboard comes up for the bar.
  platform::KeyboardManager::shared().setAllSwitches(false);
  beganEditing();
}

void YMReplyInputView::textViewDidEndEditing(platform::TextView&) {
  endedEditing();
  // Cleared only after endedEditing has used it to drop the bar; later keyboard moves leave the
  // bar alone until keyboardWillShow sets it again.
  autoResizeOnKeyboardVisibilityChanged = false;
}

bool YMReplyInputView::textViewShouldChangeText(platform::TextView&, platform::TextRange range,
                                                const std::string& replacement) {
  // Only a replacement that is exactly "\n" is treated as a send and never inserted; pasted text
  // that holds line breaks goes in as typed.
  if (replacement == "\n") {
    // Each return press restarts the 0.1 s timer, so rapid presses send once.
    if (pendingSend_) pendingSend_->invalidate();
    std::weak_ptr<YMReplyInputView> weak = std::static_pointer_cast<YMReplyInputView>(shared_from_this());
    pendingSend_ = platform::Timer::scheduledTimer(kReturnKeySendDelay, false, [weak] {
      auto self = weak.lock();
      // The timer holds the bar weakly and checks closed_, so a bar released or closed within the
      // delay sends nothing.
      if (self && !self->closed_) self->sendButtonPressed();
    });
    return false;
  }
  // Fits ahead only when the replacement is non-empty and ends within the first 140 UTF-16 units.
  // It measures the current text followed by the replacement, and textViewDidChange refits with
  // the real text afterwards.
  if (range.location < kFitAheadLimit && range.location + platform::utf16Length(replacement) <= kFitAheadLimit &&
      !replacement.empty()) {
    adjustTextInputHeightForText(textView->text() + replacement, true);
  }
  return true;
}

void YMReplyInputView::textViewDidChange(platform::TextView&) {
  showPlaceholderWhenEmpty();
  fitText();
}

void YMReplyInputView::willMoveToSuperview(platform::View* newSuperview) {
  listenForKeyboardNotifications(newSuperview != nullptr);
}

void YMReplyInputView::listenForKeyboardNotifications(bool listen) {
  auto& center = platform::NotificationCenter::defaultCenter();
  // Every earlier registration is dropped first, so moving between superviews never registers the
  // bar twice.
  center.removeObserver(this);
  if (!listen) return;
  // The bar must already be owned by a shared_ptr here, which initWithFrame ensures before the
  // host adds it.
  auto self = std::static_pointer_cast<YMReplyInputView>(shared_from_this());
  center.addObserver(self, &YMReplyInputView::keyboardWillShow, platform::kKeyboardWillShowNotification);
  center.addObserver(self, &YMReplyInputView::keyboardWillHide, platform::kKeyboardWillHideNotification);
  center.addObserver(self, &YMReplyInputView::keyboardDidShow, platform::kKeyboardDidShowNotification);
}

void YMReplyInputView::keyboardWillShow(const platform::Notification& n) {
  // Set as the keyboard rises; the flag lets the did-show notification's beganEditing lift the
  // bar.
  platform::KeyboardManager::shared().setAllSwitches(false);
  autoResizeOnKeyboardVisibilityChanged = true;
  updateKeyboardProperties(n);
}

void YMReplyInputView::keyboardWillHide(const platform::Notification& n) {
  platform::KeyboardManager::shared().setAllSwitches(true);
  updateKeyboardProperties(n);
}

void YMReplyInputView::keyboardDidShow(const platform::Notification&) {
  // Only while the bar's own input holds the keyboard; a keyboard shown for another input leaves
  // the bar where it is.
  if (textView->isFirstResponder()) beganEditing();
}

void YMReplyInputView::updateKeyboardProperties(const platform::Notification& n) {
  // Each value is taken only when present, so a missing one keeps its previous value (0.4 s, curve
  // 0 and 216 points at first).
  if (const auto* duration = n.value<double>(platform::kKeyboardAnimationDurationUserInfoKey)) {
    keyboardAnimationDuration = *duration;
  }
  if (const auto* curve = n.value<int>(platform::kKeyboardAnimationCurveUserInfoKey)) keyboardAnimationCurve = *curve;
  // A frame in the window's coordinates keeps its height in the bar's.
  if (const auto* end = n.value<platform::Rect>(platform::kKeyboardFrameEndUserInfoKey)) keyboardHeight = end->height();
}

void YMReplyInputView::sendButtonPressed() {
  platform::KeyboardManager::shared().setAllSwitches(true);
  // The manager is switched back on before the empty check, so an empty send leaves the bar open
  // with the manager active.
  if (textView->text().empty()) return;
  if (auto d = delegate.lock()) d->YMReplyInputWithReply(textView->text(), replyTag);
  disappear();
}

void YMReplyInputView::disappear() {
  // closed_ makes disappear run once: a second tap on the dimmed area, or a send after closing,
  // returns here.
  if (closed_) return;
  closed_ = true;
  if (pendingSend_) pendingSend_->invalidate();
  // endedEditing drops the bar while autoResizeOnKeyboardVisibilityChanged is still true; the flag
  // is cleared only afterwards.
  endedEditing();
  setHidden(true);
  tapView->setHidden(true);
  tapView->setAlpha(1);
  autoResizeOnKeyboardVisibilityChanged = false;
  // The flag is already false here, so any end of editing that follows does not move the bar
  // again.
  textView->resignFirstResponder();
  // destorySelf comes last, after every field has been reset.
  if (auto d = delegate.lock()) d->destorySelf();
}
