// The slider keeps its value inside its range whatever the app sets, in any order.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "views/Slider.h"

namespace platform {
namespace {

// Each case builds a fresh 200×30 slider, runs its setters in order, and checks the value and
// range. A new slider spans 0 to 1. A value beyond the current maximum is clamped at once and not
// remembered, so 40 becomes 1 and raising the maximum to 95 leaves it at 1. A NaN value falls to
// the minimum, and a NaN bound is ignored. Setting a maximum below the minimum moves both bounds
// to it, and a minimum above the maximum does the same.
TEST(Slider, TheValueStaysInsideTheRangeWhateverIsSetInWhateverOrder) {
  struct Case {
    std::string trace;
    std::function<void(Slider&)> steps;
    double value, minimum, maximum;
  };
  const std::vector<Case> cases = {
      {"a new slider", [](Slider&) {}, 0, 0, 1},
      {"above the maximum", [](Slider& s) { s.setValue(3); }, 1, 0, 1},
      {"below the minimum", [](Slider& s) { s.setValue(-2); }, 0, 0, 1},
      {"not a number", [](Slider& s) { s.setMaximumValue(95); s.setValue(12); s.setValue(NAN); }, 0, 0, 95},
      {"value set before the maximum is clamped then",
       [](Slider& s) { s.setValue(40); s.setMaximumValue(95); }, 1, 0, 95},
      {"a lower maximum brings the value down",
       [](Slider& s) { s.setMaximumValue(95); s.setValue(60.5); s.setMaximumValue(8); }, 8, 0, 8},
      {"a maximum of 0, as an unknown length gives", [](Slider& s) { s.setValue(0.5); s.setMaximumValue(0); }, 0, 0, 0},
      {"a maximum below the minimum takes it along",
       [](Slider& s) { s.setMinimumValue(5); s.setMaximumValue(2); }, 2, 2, 2},
      {"a minimum above the maximum takes it along", [](Slider& s) { s.setMinimumValue(10); }, 10, 10, 10},
      {"a range that is not a number is refused",
       [](Slider& s) { s.setMaximumValue(NAN); s.setMinimumValue(NAN); }, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trace);
    Slider slider({0, 0, 200, 30});
    c.steps(slider);
    EXPECT_EQ(slider.value(), c.value);
    EXPECT_EQ(slider.minimumValue(), c.minimum);
    EXPECT_EQ(slider.maximumValue(), c.maximum);
  }
}

// A state with no thumb of its own falls back to the normal one. So while disabled, the normal
// thumb shows even though the slider is highlighted, and clearing the normal thumb leaves none
// once highlighting ends.
TEST(Slider, TheThumbFollowsTheStateWithNormalAsFallback) {
  Slider slider;
  EXPECT_FALSE(slider.currentThumbImage());
  slider.setThumbImage(Image{"tuodong", {12, 12}});
  slider.setThumbImage(Image{"tuodong-on", {12, 12}}, kControlStateHighlighted);
  EXPECT_EQ(slider.currentThumbImage()->name, "tuodong");
  slider.setHighlighted(true);
  EXPECT_EQ(slider.currentThumbImage()->name, "tuodong-on");
  slider.setEnabled(false);
  EXPECT_EQ(slider.currentThumbImage()->name, "tuodong");
  slider.setThumbImage(std::nullopt);
  slider.setHighlighted(false);
  EXPECT_FALSE(slider.currentThumbImage());
}

}  // namespace
}  // namespace platform
