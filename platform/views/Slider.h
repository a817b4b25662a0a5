#pragma once
// A horizontal slider showing a value between a minimum and a maximum, with the
// picture of its thumb and the colour of the track left of the thumb. Only the app
// moves it: nothing here drags it, and setting the value sends no action.
//
// The value always lies in [minimum, maximum]: setting it outside (or NaN, which counts
// as the minimum) puts it at the nearer end, and moving an end past the value brings
// the value along. An end moved past the other end takes the other end along too, as
// the range may never be reversed.

#include <map>
#include <optional>

#include "views/Control.h"
#include "views/Image.h"

namespace platform {

class Slider : public Control {
 public:
  explicit Slider(Rect frame = {});

  std::string className() const override { return "UISlider"; }

  double value() const { return value_; }
  void setValue(double value);
  double minimumValue() const { return minimum_; }
  void setMinimumValue(double minimum);
  double maximumValue() const { return maximum_; }
  void setMaximumValue(double maximum);

  // The thumb's picture for a state, else the normal state's.
  void setThumbImage(std::optional<Image> image, unsigned state = kControlStateNormal);
  std::optional<Image> thumbImage(unsigned state) const;
  std::optional<Image> currentThumbImage() const { return thumbImage(this->state()); }

  // The track left of the thumb; none: the platform's own.
  const std::optional<Color>& minimumTrackTintColor() const { return minimumTrack_; }
  void setMinimumTrackTintColor(std::optional<Color> colour) { minimumTrack_ = colour; }

 private:
  double value_ = 0;
  double minimum_ = 0;
  double maximum_ = 1;
  std::map<unsigned, Image> thumbs_;
  std::optional<Color> minimumTrack_;
};

}  // namespace platform
