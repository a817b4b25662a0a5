#pragma once
// The bar of tabs at the bottom of a tab bar controller: the items of its screens, the
// selected one, its colours. Hidden by the screens that ask for it and while a screen
// that hides the bottom bar is pushed.

#include <memory>
#include <optional>
#include <vector>

#include "controllers/TabBarItem.h"
#include "views/View.h"

namespace platform {

class TabBar : public View {
 public:
  explicit TabBar(Rect frame) : View(frame) {}
  std::string className() const override { return "UITabBar"; }

  // One item per screen of the controller, in tab order.
  const std::vector<std::shared_ptr<TabBarItem>>& items() const { return items_; }
  std::size_t selectedIndex() const { return selectedIndex_; }
  std::shared_ptr<TabBarItem> selectedItem() const {
    return selectedIndex_ < items_.size() ? items_[selectedIndex_] : nullptr;
  }

  // The selected item's colour.
  const std::optional<Color>& tintColor() const { return tintColor_; }
  void setTintColor(std::optional<Color> c) { tintColor_ = c; }
  const std::optional<Color>& barTintColor() const { return barTintColor_; }
  void setBarTintColor(std::optional<Color> c) { barTintColor_ = c; }

 private:
  friend class TabBarController;
  std::vector<std::shared_ptr<TabBarItem>> items_;
  std::size_t selectedIndex_ = 0;
  std::optional<Color> tintColor_;
  std::optional<Color> barTintColor_;
};

}  // namespace platform
