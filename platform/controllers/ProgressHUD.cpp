/*
 * A view that starts hidden, covers its host's bounds whenever it is shown or moved into a host,
 * and claims every hit while shown; a delayed hide is a main run loop timer kept in pendingHide_
 * and cancelled by any later show or hide, or by destruction.
 */
#include "controllers/ProgressHUD.h"

#include <cmath>

namespace platform {

ProgressHUD::ProgressHUD(Rect frame) : View(frame) {
  setHidden(true);
  setBackgroundColor(Color::clear());
}

ProgressHUD::~ProgressHUD() { cancelPendingHide(); }

void ProgressHUD::setCustomView(std::shared_ptr<View> v) {
  // The old view is taken out only while it is still this HUD's subview.
  if (customView_ && customView_->superview().get() == this) customView_->removeFromSuperview();
  customView_ = std::move(v);
  if (customView_) addSubview(customView_);
}

void ProgressHUD::coverHost() {
  if (auto host = superview()) setFrame(host->bounds());
}

void ProgressHUD::didMoveToSuperview() { coverHost(); }

void ProgressHUD::show(bool animated) {
  cancelPendingHide();
  lastAnimated_ = animated;
  showing_ = true;
  coverHost();
  setAlpha(1);
  setHidden(false);
}

void ProgressHUD::hide(bool animated) {
  cancelPendingHide();
  lastAnimated_ = animated;
  showing_ = false;
  setHidden(true);
  if (removeOnHide_) removeFromSuperview();
}

void ProgressHUD::hide(bool animated, double afterDelaySeconds) {
  cancelPendingHide();
  // Seconds become whole milliseconds, rounded: 1.5 gives 1500; zero or a negative delay still
  // goes through the run loop, with no wait.
  Millis delay = afterDelaySeconds <= 0 ? 0 : static_cast<Millis>(std::llround(afterDelaySeconds * 1000));
  // shared_from_this needs the HUD to be owned by a shared_ptr; the timer holds only a weak
  // reference, so it does nothing once the HUD is gone.
  std::weak_ptr<ProgressHUD> self = std::static_pointer_cast<ProgressHUD>(shared_from_this());
  pendingHide_ = RunLoop::main().schedule(delay, [self, animated] {
    if (auto hud = self.lock()) {
      // Cleared first so that the hide below does not cancel the timer that is running it.
      hud->pendingHide_.reset();
      hud->hide(animated);
    }
  });
}

std::optional<Millis> ProgressHUD::pendingHideDate() const {
  if (!pendingHide_) return std::nullopt;
  return RunLoop::main().fireDate(*pendingHide_);
}

void ProgressHUD::cancelPendingHide() {
  if (!pendingHide_) return;
  RunLoop::main().cancel(*pendingHide_);
  pendingHide_.reset();
}

std::shared_ptr<ProgressHUD> ProgressHUD::hudForView(const View& view) {
  const auto& subs = view.subviews();
  // Searches from the end, so the most recently added HUD wins.
  for (auto it = subs.rbegin(); it != subs.rend(); ++it) {
    if (auto hud = std::dynamic_pointer_cast<ProgressHUD>(*it)) return hud;
  }
  return nullptr;
}

std::optional<std::string> ProgressHUD::visibleText() const {
  if (!showing_ || labelText_.empty()) return std::nullopt;
  return labelText_;
}

std::shared_ptr<View> ProgressHUD::hitTest(Point p) {
  // A HUD that is nearly transparent counts as not there.
  if (!showing_ || isHidden() || alpha() < 0.01) return nullptr;
  return pointInside(p) ? shared_from_this() : nullptr;
}

}  // namespace platform
