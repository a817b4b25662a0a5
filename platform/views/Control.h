#pragma once
// The base of views a person presses or edits: enabled, selected and highlighted
// states, and target-actions per event.

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "views/TargetAction.h"
#include "views/View.h"

namespace platform {

// Bit flags; a control's state is their union.
enum ControlState : unsigned {
  kControlStateNormal = 0,
  kControlStateHighlighted = 1u << 0,
  kControlStateDisabled = 1u << 1,
  kControlStateSelected = 1u << 2,
};

enum class ControlEvent { touchUpInside, valueChanged, editingDidBegin, editingChanged, editingDidEnd, editingDidEndOnExit };

class Control : public View {
 public:
  using View::View;

  std::string className() const override { return "UIControl"; }

  bool isEnabled() const { return enabled_; }
  void setEnabled(bool e);
  bool isSelected() const { return selected_; }
  void setSelected(bool s);
  bool isHighlighted() const { return highlighted_; }
  void setHighlighted(bool h);
  unsigned state() const;

  // Each (target, action) pair is held once per event; adding it again replaces its function.
  void addTarget(const void* target, std::string action, std::function<void(Control&)> fn,
                 ControlEvent event = ControlEvent::touchUpInside);
  // An empty action removes every action of the target for that event.
  void removeTarget(const void* target, std::string_view action, ControlEvent event = ControlEvent::touchUpInside);
  std::size_t actionCount(ControlEvent event = ControlEvent::touchUpInside) const;
  // The action names for an event, in the order they were added.
  std::vector<std::string> actionNames(ControlEvent event = ControlEvent::touchUpInside) const;

  // Runs the actions of `event`.
  void sendActions(ControlEvent event);
  // A person's press (the driver's): runs the touch-up-inside actions, unless the
  // control is disabled or a person could not touch it (hidden, transparent or not
  // interactive, itself or an ancestor). Covering views are not considered; tap at
  // the control's point with View::deliverTap for that. True when the actions ran.
  bool sendTouchUpInside();

  bool handleTap(Point p) override;

 protected:
  // Called after enabled, selected or highlighted changes.
  virtual void stateDidChange() {}

 private:
  bool enabled_ = true;
  bool selected_ = false;
  bool highlighted_ = false;
  std::map<ControlEvent, ActionList<Control&>> actions_;
};

// One line for a target–action: a tap (touch-up-inside) on `control` runs `method` of
// `owner`, held weakly: a gone owner's action does nothing. `owner` is a view or a view
// controller; `action` names the pair as addTarget does.
template <class Owner>
void onTap(Control& control, Owner* owner, std::string action, void (Owner::*method)()) {
  std::weak_ptr<Owner> weak = std::static_pointer_cast<Owner>(owner->shared_from_this());
  control.addTarget(owner, std::move(action), [weak, method](Control&) {
    if (auto strong = weak.lock()) ((*strong).*method)();
  });
}

// The same for an action that takes the tapped control, such as a row's button whose
// tag or cell names its row.
template <class Owner, class ControlType>
void onTap(ControlType& control, Owner* owner, std::string action, void (Owner::*method)(ControlType&)) {
  std::weak_ptr<Owner> weak = std::static_pointer_cast<Owner>(owner->shared_from_this());
  control.addTarget(owner, std::move(action), [weak, method](Control& tapped) {
    if (auto strong = weak.lock()) ((*strong).*method)(static_cast<ControlType&>(tapped));
  });
}

}  // namespace platform
