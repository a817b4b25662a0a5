#pragma once
// The bar at the top of a navigation stack. Its look comes from its own settings, or
// else from the process-wide bar appearance that the app sets once for every bar.
// It shows the top screen's navigation item; views that a screen adds to it (such as
// a scrolling title) are ordinary subviews.

#include <memory>
#include <optional>
#include <string>

#include "controllers/NavigationItem.h"
#include "views/View.h"

namespace platform {

class NavigationController;

struct TitleTextAttributes {
  std::optional<Font> font;
  std::optional<Color> color;
  bool operator==(const TitleTextAttributes&) const = default;
};

// What every bar takes unless the bar sets its own (for the default bar metrics).
struct BarAppearance {
  std::optional<std::string> backgroundImage;
  std::optional<Color> barTintColor;
  std::optional<Color> tintColor;
  std::optional<TitleTextAttributes> titleTextAttributes;
};

class NavigationBar : public View {
 public:
  explicit NavigationBar(Rect frame);
  std::string className() const override { return "UINavigationBar"; }

  // The process-wide appearance; Application::reset() clears it.
  static BarAppearance& appearance();

  // Each getter gives the bar's own value, else the appearance's.
  std::optional<std::string> backgroundImage() const;
  void setBackgroundImage(std::optional<std::string> name) { own_.backgroundImage = std::move(name); }
  std::optional<Color> barTintColor() const;
  void setBarTintColor(std::optional<Color> c) { own_.barTintColor = c; }
  std::optional<Color> tintColor() const;
  void setTintColor(std::optional<Color> c) { own_.tintColor = c; }
  std::optional<TitleTextAttributes> titleTextAttributes() const;
  void setTitleTextAttributes(std::optional<TitleTextAttributes> a) { own_.titleTextAttributes = std::move(a); }

  // The top screen's navigation item (none while the stack is empty or gone).
  const NavigationItem* topItem() const;
  // The top item's title, unless it has a title view or none.
  std::optional<std::string> visibleText() const override;

 private:
  friend class NavigationController;
  BarAppearance own_;
  std::weak_ptr<NavigationController> navigationController_;
};

}  // namespace platform
