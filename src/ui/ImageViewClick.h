#pragma once
// Tap-to-enlarge for any image view: a tap shows its picture at the full screen width,
// centred over a half-black layer on the key window; a tap on the layer or the picture
// puts it back. A picture without width is not enlarged.

#include <memory>

#include "views/GestureRecognizer.h"
#include "views/ImageView.h"

struct ImageViewClick {
  static constexpr double kShowSeconds = 0.5;
  static constexpr double kHideSeconds = 0.3;

  // Lets the view take touches and enlarge on a single tap (once, however often it is
  // called); the flag is not looked at.
  static void canClickIt(platform::ImageView& view, bool canClick);
  // The tap recogniser's action: enlarges the recogniser's view.
  static void tapIt(platform::GestureRecognizer& recognizer);
  static void showImage(const std::shared_ptr<platform::ImageView>& view);
  // The layer's tap recogniser's action: shrinks the picture back.
  static void hideImage(platform::GestureRecognizer& recognizer);
};
