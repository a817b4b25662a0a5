#pragma once
// The on-screen keyboard of a window, headless: nothing is drawn, but it goes up and
// down as on the phone and says so through the default notification centre before it
// moves, so that screens and the keyboard manager can make room for it.
//
// It goes up when a text field, or a text view that is editable, becomes the window's
// first responder, and down when the first responder gives way to nothing, or to a view
// that takes no typing (a screen leaving the window takes its field's first responder
// with it). Each time, after the input's own begin or end editing calls:
//   kKeyboardWillShowNotification  an input took the first responder,
//   kKeyboardWillHideNotification  the last input gave it up.
// and, once it has moved, on the run loop's next turn (headless, its move takes no
// time, so its coming and going leaves no timer behind), with the same user info:
//   kKeyboardDidShowNotification, kKeyboardDidHideNotification.
// When one input hands the first responder to another the keyboard stays up: there is
// no will-hide between, but a will-show for the new input whose begin and end frames
// are both the keyboard's place, as the phone sends one for each field that starts
// editing. Observers use it to bring the new field into view.
//
// All carry no object and a user info that KeyboardInfo reads: the begin and end frames
// in window coordinates (the keyboard's place on screen is the window's full width at its
// bottom, kHeight points high; down, it lies just below the window), the duration
// (0.25 s) and the curve (7, the keyboard's own, as the phone reports it).

#include <memory>
#include <optional>

#include "core/NotificationCenter.h"
#include "views/Geometry.h"

namespace platform {

class View;

inline constexpr const char* kKeyboardWillShowNotification = "KeyboardWillShowNotification";
inline constexpr const char* kKeyboardWillHideNotification = "KeyboardWillHideNotification";
inline constexpr const char* kKeyboardDidShowNotification = "KeyboardDidShowNotification";
inline constexpr const char* kKeyboardDidHideNotification = "KeyboardDidHideNotification";
inline constexpr const char* kKeyboardFrameBeginUserInfoKey = "KeyboardFrameBeginUserInfoKey";
inline constexpr const char* kKeyboardFrameEndUserInfoKey = "KeyboardFrameEndUserInfoKey";
inline constexpr const char* kKeyboardAnimationDurationUserInfoKey = "KeyboardAnimationDurationUserInfoKey";
inline constexpr const char* kKeyboardAnimationCurveUserInfoKey = "KeyboardAnimationCurveUserInfoKey";

struct KeyboardInfo {
  Rect beginFrame;
  Rect endFrame;
  double duration = 0.25;
  int curve = 7;

  // The info of a keyboard notification; none when it lacks one of the four values.
  static std::optional<KeyboardInfo> of(const Notification& notification);
  UserInfo userInfo() const;
};

class Keyboard {
 public:
  static constexpr double kHeight = 216;

  bool isShown() const { return shown_; }
  // Its place while it is up; none while it is down.
  std::optional<Rect> frame() const;
  // The input it types into while up.
  std::shared_ptr<View> input() const { return input_.lock(); }

  // The window whose bounds are `window` has a new first responder, `to` (none when
  // nothing holds it now).
  void firstResponderChanged(const std::shared_ptr<View>& to, const Rect& window);

 private:
  bool shown_ = false;
  Rect frame_;
  std::weak_ptr<View> input_;
};

}  // namespace platform
