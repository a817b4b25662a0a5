/*
 * Keeps the key window's first responder clear of the keyboard by shifting the shown screen up on
 * the keyboard's will-show and back on will-hide. The shared manager registers its two observers
 * when it is built and again in reset. keyboardWillShow always puts any earlier shift back before
 * it measures, so moved_ and movedBy_ describe at most one screen. One tap recogniser, owned by
 * the manager, sits on the key window while the keyboard is up and resign-on-touch-outside is on,
 * and comes off on hide or reset.
 */
#include "controllers/KeyboardManager.h"

#include <algorithm>

#include "controllers/Application.h"
#include "controllers/Keyboard.h"
#include "controllers/Screen.h"
#include "controllers/Window.h"
#include "views/GestureRecognizer.h"
#include "views/TextField.h"
#include "views/TextView.h"

namespace platform {

namespace {

// The outside tap sees every touch but those on an input, alongside any other recogniser.
class OutsideTapRules : public GestureRecognizerDelegate {
 public:
  bool shouldReceiveTouch(GestureRecognizer&, View& touched) override {
    // Walks up through the superviews, so a touch on anything inside a text field or text view is
    // also left alone.
    for (auto v = touched.shared_from_this(); v; v = v->superview()) {
      if (dynamic_cast<TextField*>(v.get()) != nullptr || dynamic_cast<TextView*>(v.get()) != nullptr) return false;
    }
    return true;
  }
  bool shouldRecognizeSimultaneously(GestureRecognizer&, GestureRecognizer&) override { return true; }
};

}  // namespace

KeyboardManager& KeyboardManager::shared() {
  static KeyboardManager manager;
  return manager;
}

KeyboardManager::KeyboardManager()
    : outsideTapRules_(std::make_shared<OutsideTapRules>()), outsideTap_(std::make_shared<TapGestureRecognizer>()) {
  // Without this the tap would cancel the touch in the view under it, and buttons would lose their
  // taps.
  outsideTap_->setCancelsTouchesInView(false);
  outsideTap_->setDelegate(outsideTapRules_);
  // Ending editing on the window makes the keyboard send will-hide, and keyboardWillHide then
  // takes this tap off again.
  outsideTap_->addTarget(this, "resignOnTouchOutside", [](GestureRecognizer& tap) {
    if (auto window = tap.view()) window->endEditing();
  });
  listen();
}

void KeyboardManager::listen() {
  auto& center = NotificationCenter::defaultCenter();
  // Drops the observers of an earlier listen, so a second listen from reset does not move the
  // screen twice per notification.
  for (auto id : observers_) center.removeObserver(id);
  auto show = [this](const Notification& n) { keyboardWillShow(n); };
  auto hide = [this](const Notification& n) { keyboardWillHide(n); };
  observers_ = {center.addObserver(kKeyboardWillShowNotification, nullptr, show),
                center.addObserver(kKeyboardWillHideNotification, nullptr, hide)};
}

void KeyboardManager::reset() {
  putBack();
  stopWatchingTouches();
  enabled_ = autoToolbar_ = resignOnTouchOutside_ = false;
  listen();
}

void KeyboardManager::keyboardWillShow(const Notification& n) {
  auto info = KeyboardInfo::of(n);
  auto window = Application::shared().keyWindow();
  if (!info || !window) return;
  // Watching starts even with enabled_ off, since each switch works on its own.
  if (resignOnTouchOutside_) watchTouchesOutside(window);
  auto input = window->currentFirstResponder();
  auto screen = window->screenView();
  // Off, nothing focused, or the input outside the shown screen: any earlier shift is undone over
  // the keyboard's duration and nothing new moves.
  if (!enabled_ || !input || !screen || !input->isDescendantOf(*screen)) {
    View::animate(info->duration, [this] { putBack(); });
    return;
  }
  View::animate(info->duration, [&] {
    // Putting back first means the input is measured at the screen's resting place, not at a shift
    // made for an earlier input.
    putBack();
    const Rect at = input->convertToRoot(input->bounds());
    // Example: keyboard top at 352 with the toolbar on gives 308; an input with maxY 430 needs 430
    // + 10 - 308 = 132. If its y is 400, the cap is 400 minus the top bars' height, which is
    // larger, so the screen moves by 132.
    const double coveredFrom = info->endFrame.y() - (autoToolbar_ ? kToolbarHeight : 0);
    const double needed = at.maxY() + kDistanceFromInput - coveredFrom;
    const double by = std::min(needed, std::max(0.0, at.y() - Screen::kTopBarsHeight));
    // Nothing covered, or the input already at the top bars: the screen stays put and moved_ stays
    // empty.
    if (by <= 0) return;
    Rect frame = screen->frame();
    frame.origin.y -= by;
    screen->setFrame(frame);
    moved_ = screen;
    movedBy_ = by;
  });
}

void KeyboardManager::keyboardWillHide(const Notification& n) {
  // The tap comes off before the animation, as soon as the keyboard starts down.
  stopWatchingTouches();
  auto info = KeyboardInfo::of(n);
  // Even without readable info the screen goes back, with a duration of 0.
  View::animate(info ? info->duration : 0, [this] { putBack(); });
}

void KeyboardManager::putBack() {
  if (auto screen = moved_.lock()) {
    Rect frame = screen->frame();
    frame.origin.y += movedBy_;
    screen->setFrame(frame);
  }
  // Cleared even when the screen is gone, so a later putBack cannot shift anything a second time.
  moved_.reset();
  movedBy_ = 0;
}

void KeyboardManager::watchTouchesOutside(const std::shared_ptr<View>& window) {
  // A will-show for each new input leaves the tap where it is; a different key window gets it only
  // after the old one loses it.
  if (outsideTap_->view() == window) return;
  stopWatchingTouches();
  window->addGestureRecognizer(outsideTap_);
}

void KeyboardManager::stopWatchingTouches() {
  if (auto view = outsideTap_->view()) view->removeGestureRecognizer(outsideTap_);
}

}  // namespace platform
