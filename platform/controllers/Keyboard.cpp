/*
 * Tracks the on-screen keyboard as the first responder changes. A view that takes typing slides it
 * up over the bottom kHeight of the window; anything else slides a shown keyboard down just below
 * the window. Each change posts the will-notification at once and the did-notification later
 * through the main run loop, both with the user info that KeyboardInfo::of reads back.
 */
#include "controllers/Keyboard.h"

#include "core/RunLoop.h"
#include "views/TextField.h"
#include "views/TextView.h"

namespace platform {

namespace {

// Text fields always take typing; text views take it only while they are editable.
bool takesTyping(const std::shared_ptr<View>& view) {
  if (!view) return false;
  if (dynamic_cast<TextField*>(view.get()) != nullptr) return true;
  auto* textView = dynamic_cast<TextView*>(view.get());
  return textView != nullptr && textView->isEditable();
}

template <class T>
std::optional<T> valueOf(const Notification& n, const char* key) {
  const T* value = n.value<T>(key);
  return value ? std::optional<T>(*value) : std::nullopt;
}

}  // namespace

std::optional<KeyboardInfo> KeyboardInfo::of(const Notification& notification) {
  auto begin = valueOf<Rect>(notification, kKeyboardFrameBeginUserInfoKey);
  auto end = valueOf<Rect>(notification, kKeyboardFrameEndUserInfoKey);
  auto duration = valueOf<double>(notification, kKeyboardAnimationDurationUserInfoKey);
  auto curve = valueOf<int>(notification, kKeyboardAnimationCurveUserInfoKey);
  // If any of the four values is absent, the result is empty rather than partial.
  if (!begin || !end || !duration || !curve) return std::nullopt;
  return KeyboardInfo{*begin, *end, *duration, *curve};
}

UserInfo KeyboardInfo::userInfo() const {
  return {{kKeyboardFrameBeginUserInfoKey, beginFrame},
          {kKeyboardFrameEndUserInfoKey, endFrame},
          {kKeyboardAnimationDurationUserInfoKey, duration},
          {kKeyboardAnimationCurveUserInfoKey, curve}};
}

std::optional<Rect> Keyboard::frame() const {
  if (!shown_) return std::nullopt;
  return frame_;
}

void Keyboard::firstResponderChanged(const std::shared_ptr<View>& to, const Rect& window) {
  // Both frames span the window's width. For a window whose maxY is 480, up starts at 480 -
  // kHeight and down at 480, just off the window.
  const Rect up{window.x(), window.maxY() - kHeight, window.width(), kHeight};
  const Rect down{window.x(), window.maxY(), window.width(), kHeight};
  KeyboardInfo info;
  const char* name = nullptr;
  const char* didName = nullptr;
  if (takesTyping(to)) {
    // Moving between two typing views while the keyboard is shown begins from the current frame,
    // so show is posted again with begin equal to end.
    info.beginFrame = shown_ ? frame_ : down;
    info.endFrame = up;
    shown_ = true;
    frame_ = up;
    input_ = to;
    name = kKeyboardWillShowNotification;
    didName = kKeyboardDidShowNotification;
  } else if (shown_) {
    info.beginFrame = frame_;
    info.endFrame = down;
    shown_ = false;
    input_.reset();
    name = kKeyboardWillHideNotification;
    didName = kKeyboardDidHideNotification;
  } else {
    // Not typing and already hidden: nothing changes and nothing is posted.
    return;
  }
  NotificationCenter::defaultCenter().post(name, nullptr, info.userInfo());
  // The did-notification waits until the run loop runs this task, so observers hear will first.
  // The user info is captured by value because info ends with this call.
  RunLoop::main().post([didName, userInfo = info.userInfo()] {
    NotificationCenter::defaultCenter().post(didName, nullptr, userInfo);
  });
}

}  // namespace platform
