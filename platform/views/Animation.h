#pragma once
// Animations, headless. Nothing moves on screen; what a person would see animate is
// recorded so it can be read, and time on the run loop's clock decides when it ends.
//
// Two kinds, one record:
// - Keyed animations (View::addAnimation): a key path, from and to values, duration,
//   delay, repeat count, timing and autoreverse. They do not change the view's
//   properties (the app sets the final value itself, as on the phone). One key holds
//   one animation: adding another under the same key stops the first.
// - Block animations (View::animate): the changes run at once, so every property holds
//   its final value immediately (the model value). Each animatable property the block
//   changes (frame, alpha, transform, backgroundColor, a scroll view's bounds) gets a
//   keyed record on its view under the property's name, with the old and new values
//   and the block's duration, delay, repeat count, timing and name.
//
// A record is listed by View::animations() until the clock passes its start plus
// delay plus duration × passes (× 2 when it autoreverses); a repeat count that is
// infinite or negative never ends. When it ends its `didStop` runs with true; when it
// is removed or replaced first, with false. A block's completion runs with true once
// the clock passes the block's delay plus duration × passes, on the run loop, also when
// the block changed nothing. Only endings that have something to call put a timer on
// the run loop, so an endless or silent animation leaves no timer behind.

#include <cmath>
#include <functional>
#include <string>
#include <variant>

#include "core/Clock.h"
#include "views/Geometry.h"

namespace platform {

using AnimationValue = std::variant<std::monostate, double, Point, Size, Rect, Color, Transform>;

enum class AnimationTiming { linear, easeIn, easeOut, easeInOut };

// A repeat count that never ends.
inline constexpr double kRepeatForever = HUGE_VAL;

struct Animation {
  std::string keyPath;
  AnimationValue from;
  AnimationValue to;
  double duration = 0.25;  // seconds, one pass
  double delay = 0;        // seconds before the first pass
  double repeatCount = 0;  // passes; 0 means one; infinite or negative: without end
  AnimationTiming timing = AnimationTiming::linear;
  bool autoreverses = false;
  std::string name;  // the block's name, for records made by a block animation
  std::function<void(bool finished)> didStop;

  bool repeatsForever() const { return std::isinf(repeatCount) || repeatCount < 0; }
  // Seconds from start to end, without the delay; infinite when it never ends.
  double activeDuration() const;
};

// Options of a block animation.
struct AnimationOptions {
  double delay = 0;
  AnimationTiming timing = AnimationTiming::easeInOut;
  double repeatCount = 0;
  bool autoreverses = false;
  std::string name;
};

// An animation on a view, as View::animations() lists it.
struct RunningAnimation {
  std::string key;
  Animation animation;
  Millis startedAt = 0;
};

}  // namespace platform
