/*
 * Keeps a control's three state flags and calls stateDidChange only when a flag really changes.
 * Target-actions are stored in one action list per event, created on the first add. sendActions
 * runs the list of one event; taps and driver presses reach it only while the control is enabled.
 */
#include "views/Control.h"

namespace platform {

void Control::setEnabled(bool e) {
  if (e == enabled_) return;
  enabled_ = e;
  stateDidChange();
}

void Control::setSelected(bool s) {
  if (s == selected_) return;
  selected_ = s;
  stateDidChange();
}

void Control::setHighlighted(bool h) {
  if (h == highlighted_) return;
  highlighted_ = h;
  stateDidChange();
}

unsigned Control::state() const {
  unsigned s = kControlStateNormal;
  if (highlighted_) s |= kControlStateHighlighted;
  // Disabled comes from enabled being false, so a fresh control's state is kControlStateNormal, 0.
  if (!enabled_) s |= kControlStateDisabled;
  if (selected_) s |= kControlStateSelected;
  return s;
}

void Control::addTarget(const void* target, std::string action, std::function<void(Control&)> fn,
                        ControlEvent event) {
  actions_[event].add(target, std::move(action), std::move(fn));
}

void Control::removeTarget(const void* target, std::string_view action, ControlEvent event) {
  auto it = actions_.find(event);
  if (it != actions_.end()) it->second.remove(target, action);
}

std::size_t Control::actionCount(ControlEvent event) const {
  auto it = actions_.find(event);
  return it == actions_.end() ? 0 : it->second.size();
}

std::vector<std::string> Control::actionNames(ControlEvent event) const {
  auto it = actions_.find(event);
  return it == actions_.end() ? std::vector<std::string>{} : it->second.actionNames();
}

void Control::sendActions(ControlEvent event) {
  auto it = actions_.find(event);
  if (it == actions_.end()) return;
  // If no shared_ptr owns the control, the lock is empty and nothing is kept alive.
  auto keep = weak_from_this().lock();  // an action may remove the control from its screen
  it->second.invoke(*this);
}

bool Control::sendTouchUpInside() {
  // Unlike handleTap, this also refuses a control that cannot receive touches, and it reports
  // whether the actions ran.
  if (!enabled_ || !canReceiveTouches()) return false;
  sendActions(ControlEvent::touchUpInside);
  return true;
}

bool Control::handleTap(Point) {
  // Only enabled is checked here, and the tap is consumed even when disabled, so it goes no
  // further.
  if (enabled_) sendActions(ControlEvent::touchUpInside);
  return true;
}

}  // namespace platform
