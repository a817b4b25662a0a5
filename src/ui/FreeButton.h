#pragma once
// A grid button with its image above its title: a square image near the top and a
// 15-point title strip along the bottom, full width.

#include "views/Button.h"

class FreeButton : public platform::Button {
 public:
  explicit FreeButton(platform::Rect frame = {});

  platform::Rect titleRectForContentRect(const platform::Rect& contentRect) const override;
  platform::Rect imageRectForContentRect(const platform::Rect& contentRect) const override;
};
