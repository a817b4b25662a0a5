#pragma once
// The keyboard manager: keeps the input being typed in clear of the keyboard. It hears
// the keyboard's will-show and will-hide notifications (Keyboard.h) through the default
// notification centre and acts on them by its three switches, each on its own; all are
// off until the app turns them on.
// - Enabled: when the keyboard, with the toolbar when that is on, would cover the key
//   window's first responder, the screen on show (Window::screenView) moves up, animated
//   over the keyboard's duration, until the input's bottom is kDistanceFromInput points
//   above them, though never so far that the input's top goes under the top bars. When
//   the keyboard goes down the screen goes back; when another input starts editing the
//   screen is placed again for that one.
// - Auto toolbar: a toolbar kToolbarHeight points high sits on the keyboard while it is
//   up. Headless, nothing is drawn and it has no buttons; the room it takes counts when
//   the screen moves.
// - Resign on touch outside: while the keyboard is up, a tap in the key window on
//   anything but a text field or text view ends editing, so the keyboard goes down. The
//   tap still reaches what it landed on, and a control keeps its single taps to itself,
//   so tapping a button leaves the keyboard up.

#include <memory>
#include <vector>

#include "core/NotificationCenter.h"

namespace platform {

class View;
class TapGestureRecognizer;
class GestureRecognizerDelegate;

class KeyboardManager {
 public:
  static constexpr double kToolbarHeight = 44;
  static constexpr double kDistanceFromInput = 10;

  static KeyboardManager& shared();
  KeyboardManager(const KeyboardManager&) = delete;
  KeyboardManager& operator=(const KeyboardManager&) = delete;

  bool isEnabled() const { return enabled_; }
  void setEnabled(bool on) { enabled_ = on; }
  bool isAutoToolbarEnabled() const { return autoToolbar_; }
  void setEnableAutoToolbar(bool on) { autoToolbar_ = on; }
  bool shouldResignOnTouchOutside() const { return resignOnTouchOutside_; }
  void setShouldResignOnTouchOutside(bool on) { resignOnTouchOutside_ = on; }
  // All three switches at once, as a screen that takes the keyboard over turns them
  // off and back on.
  void setAllSwitches(bool on) { enabled_ = autoToolbar_ = resignOnTouchOutside_ = on; }

  // Back to the switches' start values (all off) with nothing moved or watched, and
  // listening again (the application's reset clears the notification centre first).
  void reset();

 private:
  KeyboardManager();
  void listen();
  void keyboardWillShow(const Notification& n);
  void keyboardWillHide(const Notification& n);
  // Puts the moved screen back where it was, inside the caller's animation if any.
  void putBack();
  void watchTouchesOutside(const std::shared_ptr<View>& window);
  void stopWatchingTouches();

  bool enabled_ = false;
  bool autoToolbar_ = false;
  bool resignOnTouchOutside_ = false;
  std::vector<ObserverId> observers_;
  std::weak_ptr<View> moved_;
  double movedBy_ = 0;
  std::shared_ptr<GestureRecognizerDelegate> outsideTapRules_;
  std::shared_ptr<TapGestureRecognizer> outsideTap_;
};

}  // namespace platform
