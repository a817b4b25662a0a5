#pragma once
// The app's bar looks: the orange bars with their background picture, white bar text.

#include "controllers/NavigationBar.h"
#include "views/Geometry.h"
#include "ui/Palette.h"

inline constexpr const char* kBarBackgroundImage = "daohanglan";

// The bar's title in white system font of `titleSize` points, its items in white.
inline void styleBarTextWhite(platform::NavigationBar& bar, double titleSize) {
  bar.setTitleTextAttributes(platform::TitleTextAttributes{platform::Font::system(titleSize), platform::Color::white()});
  bar.setTintColor(platform::Color::white());
}
