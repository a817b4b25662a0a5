#pragma once
// The base of every view: geometry, look, subview order, hit-testing, touches,
// gesture recognisers, the first responder and animations. Headless: nothing is
// drawn, every property a screen sets is held and can be read back.
//
// Coordinates: a view's own coordinates are its bounds coordinates. They start at
// (0,0) at its top-left corner, except in a scroll view, whose bounds origin is its
// content offset. A subview's frame is given in its superview's own coordinates.
//
// Views are owned through std::shared_ptr: a superview owns its subviews, a subview
// knows its superview without owning it. Subviews may be added in a constructor.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/MainThread.h"
#include "views/Animation.h"
#include "views/Geometry.h"

namespace platform {

class GestureRecognizer;
class ViewController;

class View : public std::enable_shared_from_this<View> {
 public:
  explicit View(Rect frame = {});
  virtual ~View();
  View(const View&) = delete;
  View& operator=(const View&) = delete;

  // The platform class a person's touch reports (gesture tests read it).
  virtual std::string className() const { return "UIView"; }

  // Geometry, in the superview's coordinates.
  const Rect& frame() const { return frame_; }
  void setFrame(const Rect& frame);
  // Own coordinate space: origin (0,0) unless a scroll view moves it.
  virtual Rect bounds() const { return {0, 0, frame_.width(), frame_.height()}; }
  Point center() const { return {frame_.x() + frame_.width() / 2, frame_.y() + frame_.height() / 2}; }
  void setCenter(Point c);
  const Transform& transform() const { return transform_; }
  void setTransform(const Transform& t);

  // Look.
  const std::optional<Color>& backgroundColor() const { return backgroundColor_; }
  void setBackgroundColor(std::optional<Color> c);
  double alpha() const { return alpha_; }
  void setAlpha(double a);
  bool isHidden() const { return hidden_; }
  void setHidden(bool h) {
    assertOnMainThread("View::setHidden");
    hidden_ = h;
  }
  int tag() const { return tag_; }
  void setTag(int t) { tag_ = t; }
  bool clipsToBounds() const { return clipsToBounds_; }
  void setClipsToBounds(bool c) { clipsToBounds_ = c; }
  double cornerRadius() const { return cornerRadius_; }
  void setCornerRadius(double r) { cornerRadius_ = r; }
  double borderWidth() const { return borderWidth_; }
  void setBorderWidth(double w) { borderWidth_ = w; }
  const std::optional<Color>& borderColor() const { return borderColor_; }
  void setBorderColor(std::optional<Color> c) { borderColor_ = c; }
  bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
  void setUserInteractionEnabled(bool e) { userInteractionEnabled_ = e; }
  // A stable id the test driver can find a view by, when it has no text or tag.
  const std::string& testId() const { return testId_; }
  void setTestId(std::string id) { testId_ = std::move(id); }

  // Subviews, back to front.
  const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
  // None also while the superview is still being constructed.
  std::shared_ptr<View> superview() const { return superview_ ? superview_->weak_from_this().lock() : nullptr; }
  // True once the view is in a superview, also while that superview is still being built
  // (superview() is none until its owner holds it).
  bool hasSuperview() const { return superview_ != nullptr; }
  void addSubview(const std::shared_ptr<View>& view);
  void insertSubview(const std::shared_ptr<View>& view, std::size_t index);
  void removeFromSuperview();
  void bringSubviewToFront(const std::shared_ptr<View>& view);
  void sendSubviewToBack(const std::shared_ptr<View>& view);
  std::shared_ptr<View> viewWithTag(int tag);
  bool isDescendantOf(const View& ancestor) const;

  // The deepest view under `p` (own coordinates) that takes touches: hidden, nearly
  // transparent (alpha < 0.01) and non-interactive views and their subviews take
  // none, nor does a point outside a view's bounds reach its subviews; later
  // subviews are in front.
  virtual std::shared_ptr<View> hitTest(Point p);
  virtual bool pointInside(Point p) const;
  // True when this view and every ancestor are shown (not hidden, alpha >= 0.01).
  bool isVisibleInHierarchy() const;
  // Shown and interactive, with every ancestor: a person could touch it.
  bool canReceiveTouches() const;
  // The top of the superview chain (the window, once the view is on screen).
  std::shared_ptr<View> rootView();
  Point convertToRoot(Point p) const;
  Rect convertToRoot(const Rect& r) const;
  Point convertFromRoot(Point p) const;
  // The screen this view belongs to: the controller whose view is this view or the
  // nearest ancestor that is a controller's view (the phone's next-responder walk).
  // None when no ancestor is a controller's view or that controller is gone.
  std::shared_ptr<ViewController> enclosingViewController() const;

  // Called after the frame changes size; subclasses lay out here.
  virtual void layoutSubviews() {}
  // Called before the view joins a superview, or leaves its own (none), and only then.
  virtual void willMoveToSuperview(View* /*newSuperview*/) {}
  // Called when the view joins or leaves a superview.
  virtual void didMoveToSuperview() {}

  // ---- What a person reads.
  // The text this view itself shows (not its subviews'); none for plain views.
  virtual std::optional<std::string> visibleText() const { return std::nullopt; }
  // False for views whose subviews are parts of their own text (a button's title).
  virtual bool showsSubviewTexts() const { return true; }
  // True for a layer laid over the screen to hold a popup (a pop-over, the popup
  // presenter's dimming layer): a person reads what it holds as a popup, above what it
  // covers and before it.
  virtual bool isPopupLayer() const { return false; }
  // Visits the visible descendants of this view in reading order (depth first, back
  // to front), with each one's rectangle in root coordinates. A view is visible when
  // it and its ancestors are shown and its rectangle overlaps this view's and every
  // clipping ancestor's; a view outside them may still hold visible subviews unless
  // it clips. `visit` returns whether to go into the view's subviews.
  void forEachVisibleDescendant(const std::function<bool(View&, const Rect& rectInRoot)>& visit);
  // The visible texts below this view, in reading order.
  std::vector<std::string> visibleTexts();

  // ---- Touches.
  // A person's tap at `p` (own coordinates, usually on the window): hit-tests, offers
  // the touch to the tap recognisers of the touched view and its ancestors (the
  // deepest first; a control keeps single taps from its ancestors' recognisers, as on
  // the phone), and, unless a recogniser that recognised cancels touches, gives it to
  // handleTap of the touched view and then up the superview chain until one handles
  // it. Returns the touched view, or none when nothing takes touches there.
  std::shared_ptr<View> deliverTap(Point p);
  // A person's double tap at `p`: the tap recognisers that need two taps on the
  // touched view and its ancestors recognise it (as taps do, except that a control
  // keeps none from its ancestors); single-tap recognisers then see nothing, as though
  // they waited for the double tap to fail, the usual pairing. When no recogniser takes
  // it, it is two taps (deliverTap twice).
  std::shared_ptr<View> deliverDoubleTap(Point p);
  // A tap that reached this view; true when handled (it then goes no further up).
  // `p` is in own coordinates. Plain views pass it on.
  virtual bool handleTap(Point /*p*/) { return false; }

  // ---- Gesture recognisers (the view owns them).
  void addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
  void removeGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
  const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const { return recognizers_; }

  // ---- First responder: one per tree, kept by the tree's root (the window).
  virtual bool canBecomeFirstResponder() const { return false; }
  // The current first responder of the tree resigns first; false when it refuses or
  // this view declines.
  bool becomeFirstResponder();
  // True when this view is not the first responder or gave it up.
  bool resignFirstResponder();
  bool isFirstResponder() const;
  // The first responder of this view's tree, if any.
  std::shared_ptr<View> currentFirstResponder() const;
  // Makes the first responder resign when it is this view or below it.
  bool endEditing();

  // ---- Animations (see Animation.h for the model).
  // Runs `changes` now as one animation of `duration` seconds; `completion` runs on
  // the run loop once the clock passes delay + duration (× passes).
  static void animate(double duration, const std::function<void()>& changes,
                       std::function<void(bool finished)> completion = {}, AnimationOptions options = {});
  void addAnimation(std::string key, Animation animation);
  void removeAnimation(std::string_view key);
  void removeAllAnimations();
  // The animations not yet ended on the run loop's clock, oldest first.
  std::vector<RunningAnimation> animations() const;
  std::optional<RunningAnimation> animationForKey(std::string_view key) const;

 protected:
  // Responder hooks for subclasses; called by become/resignFirstResponder.
  virtual bool shouldBecomeFirstResponder() { return true; }
  virtual void didBecomeFirstResponder() {}
  virtual bool shouldResignFirstResponder() { return true; }
  virtual void didResignFirstResponder() {}
  // Called on the root of a tree (the window) once its first responder has changed
  // hands: `from` gave it up and `to` took it, either may be none. When one view takes
  // it from another this is one call, after both have heard their own hooks.
  virtual void firstResponderDidChange(const std::shared_ptr<View>& /*from*/, const std::shared_ptr<View>& /*to*/) {}

  // Setters of animatable properties call this; inside a block animation it records
  // the change on this view.
  void noteAnimatableChange(std::string_view keyPath, AnimationValue from, AnimationValue to);

 private:
  friend class ViewController;

  struct AnimationRecord {
    RunningAnimation running;
    std::uint64_t serial = 0;
    std::uint64_t timer = 0;  // the run loop timer that reports its end, 0 when none
  };

  View* topmost();
  const View* topmost() const;
  // Fires the recognisers needing `taps` taps that see a touch on `hit`; true when any
  // did. `cancelled` becomes true when one that fired cancels touches in the view.
  static bool fireTapRecognizers(const std::shared_ptr<View>& hit, Point rootPoint, int taps, bool& cancelled);
  void visitVisible(const Rect& clip, const std::function<bool(View&, const Rect&)>& visit);
  void moveFirstResponderSlot(View& newRoot);
  // removeFromSuperview without its will-move call.
  void detachFromSuperview();
  // Gives up the first responder without telling the root; false when refused.
  bool giveUpFirstResponder();
  void finishAnimation(std::uint64_t serial);
  void cancelAnimationTimers();
  void stopRecord(AnimationRecord record, bool finished);

  Rect frame_;
  Transform transform_;
  std::optional<Color> backgroundColor_;
  double alpha_ = 1;
  bool hidden_ = false;
  int tag_ = 0;
  bool clipsToBounds_ = false;
  double cornerRadius_ = 0;
  double borderWidth_ = 0;
  std::optional<Color> borderColor_;
  bool userInteractionEnabled_ = true;
  std::string testId_;
  std::weak_ptr<ViewController> viewController_;  // set on a controller's own view
  std::vector<std::shared_ptr<View>> subviews_;
  View* superview_ = nullptr;  // cleared by the superview when it goes
  std::vector<std::shared_ptr<GestureRecognizer>> recognizers_;
  std::weak_ptr<View> firstResponder_;  // used on the root of a tree
  std::vector<AnimationRecord> animations_;
  std::uint64_t nextAnimationSerial_ = 1;
};

}  // namespace platform
