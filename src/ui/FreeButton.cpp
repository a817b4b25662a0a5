#include "ui/FreeButton.h"

FreeButton::FreeButton(platform::Rect frame) : platform::Button(platform::ButtonType::custom, frame) {
  // The base laid the parts out before this class's placement was in force.
  layoutSubviews();
}

platform::Rect FreeButton::titleRectForContentRect(const platform::Rect& contentRect) const {
  double w = contentRect.width();
  double h = contentRect.height();
  return {0, h - 15, w, 15};
}

platform::Rect FreeButton::imageRectForContentRect(const platform::Rect& contentRect) const {
  double w = contentRect.width();
  double h = contentRect.height();
  // A wide button gets a smaller square so that it does not run into the title.
  if (w > h + 20) return {32.5, 10, w - 65, w - 65};
  return {22.5, 15, w - 45, w - 45};
}
