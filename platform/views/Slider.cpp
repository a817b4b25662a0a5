/*
 * Keeps the slider's value inside its range by sending every change of an end back through
 * setValue, and finds the thumb image per state, falling back to the normal state's.
 */
#include "views/Slider.h"

#include <algorithm>
#include <cmath>

namespace platform {

Slider::Slider(Rect frame) : Control(frame) {}

void Slider::setValue(double value) {
  value_ = std::isnan(value) ? minimum_ : std::clamp(value, minimum_, maximum_);
}

void Slider::setMinimumValue(double minimum) {
  if (std::isnan(minimum)) return;
  minimum_ = minimum;
  // Example: setting the minimum to 5 while the maximum is 1 raises the maximum to 5 and the value
  // to 5.
  maximum_ = std::max(maximum_, minimum_);
  setValue(value_);
}

void Slider::setMaximumValue(double maximum) {
  if (std::isnan(maximum)) return;
  maximum_ = maximum;
  minimum_ = std::min(minimum_, maximum_);
  setValue(value_);
}

void Slider::setThumbImage(std::optional<Image> image, unsigned state) {
  if (image) {
    thumbs_[state] = std::move(*image);
  } else {
    thumbs_.erase(state);
  }
}

std::optional<Image> Slider::thumbImage(unsigned state) const {
  if (auto it = thumbs_.find(state); it != thumbs_.end()) return it->second;
  // A state without its own image uses the normal state's.
  if (auto it = thumbs_.find(kControlStateNormal); it != thumbs_.end()) return it->second;
  return std::nullopt;
}

}  // namespace platform
