#pragma once
// Gesture recognisers attached to views. Tap recognisers are recognised through
// View::deliverTap and View::deliverDoubleTap, long-press recognisers through a Press
// (Press.h); subclasses for other gestures (the navigation back-swipe) decide when they
// recognise and call fire().

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/Clock.h"
#include "views/Geometry.h"
#include "views/TargetAction.h"

namespace platform {

class View;
class GestureRecognizer;

enum class GestureState { possible, began, changed, ended, cancelled, failed };

// Every answer defaults to what the phone does without a delegate.
class GestureRecognizerDelegate {
 public:
  virtual ~GestureRecognizerDelegate() = default;
  // Whether the recogniser sees a touch that landed on `touched` (its className() is
  // readable here).
  virtual bool shouldReceiveTouch(GestureRecognizer&, View& /*touched*/) { return true; }
  virtual bool shouldBegin(GestureRecognizer&) { return true; }
  // Whether two recognisers may both recognise the same touch.
  virtual bool shouldRecognizeSimultaneously(GestureRecognizer&, GestureRecognizer& /*other*/) { return false; }
};

class GestureRecognizer {
 public:
  GestureRecognizer() = default;
  virtual ~GestureRecognizer() = default;
  GestureRecognizer(const GestureRecognizer&) = delete;
  GestureRecognizer& operator=(const GestureRecognizer&) = delete;

  virtual std::string className() const { return "UIGestureRecognizer"; }

  bool isEnabled() const { return enabled_; }
  void setEnabled(bool e) { enabled_ = e; }
  // Held weakly; an empty pointer clears it.
  std::shared_ptr<GestureRecognizerDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<GestureRecognizerDelegate> d) { delegate_ = std::move(d); }
  // When true (the default) a recognised touch does not also reach the touched view.
  bool cancelsTouchesInView() const { return cancelsTouchesInView_; }
  void setCancelsTouchesInView(bool c) { cancelsTouchesInView_ = c; }

  // The view it is attached to (View::addGestureRecognizer).
  std::shared_ptr<View> view() const;
  GestureState state() const { return state_; }
  // Where the gesture happened, in the attached view's coordinates.
  Point location() const { return location_; }

  void addTarget(const void* target, std::string action, std::function<void(GestureRecognizer&)> fn) {
    actions_.add(target, std::move(action), std::move(fn));
  }
  void removeTarget(const void* target, std::string_view action) { actions_.remove(target, action); }
  std::size_t targetCount() const { return actions_.size(); }

  // Enabled, attached, and its delegate lets it see a touch on `touched`.
  bool acceptsTouch(View& touched);
  // Its delegate lets it begin.
  bool allowsBegin();
  bool allowsSimultaneousRecognition(GestureRecognizer& other);
  // Recognises: sets the state and location and runs every target-action once.
  void fire(GestureState state, Point location);

 private:
  friend class View;
  View* view_ = nullptr;  // cleared by the view when it goes
  std::weak_ptr<GestureRecognizerDelegate> delegate_;
  ActionList<GestureRecognizer&> actions_;
  bool enabled_ = true;
  bool cancelsTouchesInView_ = true;
  GestureState state_ = GestureState::possible;
  Point location_;
};

class TapGestureRecognizer : public GestureRecognizer {
 public:
  std::string className() const override { return "UITapGestureRecognizer"; }
  // A recogniser that needs more than one tap does not recognise a single tap.
  int numberOfTapsRequired() const { return taps_; }
  void setNumberOfTapsRequired(int n) { taps_ = n; }

 private:
  int taps_ = 1;
};

class LongPressGestureRecognizer : public GestureRecognizer {
 public:
  std::string className() const override { return "UILongPressGestureRecognizer"; }
  // How long a finger stays down before the press is recognised, in seconds (0.5
  // unless set), on the run loop's clock.
  double minimumPressDuration() const { return minimumPressDuration_; }
  void setMinimumPressDuration(double seconds) { minimumPressDuration_ = seconds; }
  Millis minimumPressMillis() const;

 private:
  double minimumPressDuration_ = 0.5;
};

}  // namespace platform
