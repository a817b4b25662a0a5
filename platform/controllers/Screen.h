#pragma once
// The phone's main screen: its size in points, chosen once at start (375 x 667 unless
// the app or a test picks another, such as 320 x 568). Views lay themselves out from it.

#include "views/Geometry.h"

namespace platform {

class Screen {
 public:
  static constexpr Size kDefaultSize{375, 667};
  // Height of the status bar plus the navigation bar, and of the tab bar.
  static constexpr double kTopBarsHeight = 64;
  static constexpr double kStatusBarHeight = 20;
  static constexpr double kNavigationBarHeight = 44;
  static constexpr double kTabBarHeight = 49;

  static Screen& main();

  Rect bounds() const { return {0, 0, size_.width, size_.height}; }
  double width() const { return size_.width; }
  double height() const { return size_.height; }
  void setSize(Size size) { size_ = size; }

 private:
  Size size_ = kDefaultSize;
};

}  // namespace platform
