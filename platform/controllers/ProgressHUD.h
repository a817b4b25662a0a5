#pragma once
// The progress HUD: a box with a spinner, a custom view or nothing above a label. The
// app keeps one and moves it between views: adding it to a view takes it from where it
// was. While shown it covers its host (its frame is the host's bounds) and takes every
// touch on it, so nothing under it can be tapped a second time. Hiding leaves it in its
// host, invisible, until the next show.
// Show and hide take effect at once; `animated` is recorded, the fade plays no part.
// A delayed hide is a one-shot timer on the main run loop; showing again, or hiding
// now, cancels it, so a look shown within a toast's second is not hidden by the toast.

#include <memory>
#include <optional>
#include <string>

#include "core/RunLoop.h"
#include "views/View.h"

namespace platform {

enum class HUDMode { indeterminate, text, customView };

class ProgressHUD : public View {
 public:
  explicit ProgressHUD(Rect frame = {});
  ~ProgressHUD() override;
  std::string className() const override { return "MBProgressHUD"; }

  HUDMode mode() const { return mode_; }
  void setMode(HUDMode m) { mode_ = m; }
  const std::string& labelText() const { return labelText_; }
  void setLabelText(std::string t) { labelText_ = std::move(t); }
  const Color& labelColor() const { return labelColor_; }
  void setLabelColor(Color c) { labelColor_ = c; }
  // The box's colour; none is the default dark box.
  const std::optional<Color>& color() const { return color_; }
  void setColor(std::optional<Color> c) { color_ = c; }
  // Shown in customView mode, above the label (a subview of the HUD).
  const std::shared_ptr<View>& customView() const { return customView_; }
  void setCustomView(std::shared_ptr<View> v);
  bool dimBackground() const { return dimBackground_; }
  void setDimBackground(bool d) { dimBackground_ = d; }
  // Leave the host when hidden (for HUDs made for one use).
  bool removeFromSuperviewOnHide() const { return removeOnHide_; }
  void setRemoveFromSuperviewOnHide(bool r) { removeOnHide_ = r; }

  void show(bool animated);
  void hide(bool animated);
  void hide(bool animated, double afterDelaySeconds);
  bool isShowing() const { return showing_; }
  bool lastChangeAnimated() const { return lastAnimated_; }
  // When the pending delayed hide will run, if one is pending.
  std::optional<Millis> pendingHideDate() const;

  // The last HUD among `view`'s subviews, or none.
  static std::shared_ptr<ProgressHUD> hudForView(const View& view);

  std::shared_ptr<View> hitTest(Point p) override;
  // Every tap on a shown HUD stops here.
  bool handleTap(Point) override { return true; }
  // The label, while shown.
  std::optional<std::string> visibleText() const override;
  void didMoveToSuperview() override;

 private:
  void coverHost();
  void cancelPendingHide();

  HUDMode mode_ = HUDMode::indeterminate;
  std::string labelText_;
  Color labelColor_ = Color::white();
  std::optional<Color> color_;
  std::shared_ptr<View> customView_;
  bool dimBackground_ = false;
  bool removeOnHide_ = false;
  bool showing_ = false;
  bool lastAnimated_ = false;
  std::optional<TimerId> pendingHide_;
};

}  // namespace platform
