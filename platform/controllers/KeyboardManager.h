#pragma once
// The keyboard manager: moves fields above the keyboard, adds a toolbar over it and
// resigns the keyboard on a touch outside the field. Headless, so only its three
// switches are held, for the app to set and tests to read.

namespace platform {

class KeyboardManager {
 public:
  static KeyboardManager& shared();

  bool isEnabled() const { return enabled_; }
  void setEnabled(bool on) { enabled_ = on; }
  bool isAutoToolbarEnabled() const { return autoToolbar_; }
  void setEnableAutoToolbar(bool on) { autoToolbar_ = on; }
  bool shouldResignOnTouchOutside() const { return resignOnTouchOutside_; }
  void setShouldResignOnTouchOutside(bool on) { resignOnTouchOutside_ = on; }

  // Back to the switches' start values (all off).
  void reset() { *this = KeyboardManager(); }

 private:
  bool enabled_ = false;
  bool autoToolbar_ = false;
  bool resignOnTouchOutside_ = false;
};

}  // namespace platform
