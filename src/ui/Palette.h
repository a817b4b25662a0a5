#pragma once
// The app's colours, named once.

#include "views/Geometry.h"

// The brand orange: the tab bar's selection, the selected page button, the banner's
// current dot, the orange buttons.
inline const platform::Color kBrandOrange = platform::Color::rgb(240, 133, 25);
// The tint every navigation bar of the tab shell takes under its background picture.
inline const platform::Color kBarTint = platform::Color::rgb(234, 112, 21);
// The pale grey behind forms and lists.
inline const platform::Color kPaleGrey = platform::Color::rgb(240, 240, 240);
