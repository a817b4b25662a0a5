#pragma once
// An image view that, once allowed with canClickIt(true), enlarges its picture on a
// tap: the picture grows from its place to the full screen width, centred over a
// half-black layer on the key window, and a tap on the layer shrinks it back. With a
// screen set through setClickToViewController, the tap flies that screen out of the
// picture instead; dismissClickView closes it and flies it back. A picture without
// width is not enlarged. One enlargement shows at a time.

#include <memory>
#include <optional>

#include "controllers/ViewController.h"
#include "views/GestureRecognizer.h"
#include "views/Image.h"
#include "views/ImageView.h"

class ClickImage : public platform::ImageView {
 public:
  static constexpr double kDefaultDuration = 0.3;

  explicit ClickImage(platform::Rect frame = {});

  // True lets the view take touches and enlarge on a single tap (one recogniser however
  // often it is called), with the default duration; false does nothing.
  void canClickIt(bool canClick);
  // The animation time of the next enlargement, in seconds.
  void setDuration(double seconds) { duration = seconds; }
  void setClickToViewController(std::shared_ptr<platform::ViewController> screen);

  // The tap's action, and the enlargement of the tapped view.
  void tapIt(platform::GestureRecognizer& recognizer);
  void showImage(const std::shared_ptr<platform::ImageView>& view);
  // The layer's tap action: back to the picture's place.
  void hideImage(platform::GestureRecognizer& recognizer);
  // Closes the screen flown out of a picture and flies it back into the picture.
  static void dismissClickView();

  bool canClick = false;
  double duration = kDefaultDuration;
  platform::Rect defaultRect;  // the tapped picture's frame in window coordinates
  std::optional<platform::Image> fakeImage;  // the snapshot of the flown-out screen
  std::shared_ptr<platform::ViewController> clickViewController;
  std::shared_ptr<platform::View> snapView;  // that screen's view, taken once

 private:
  std::shared_ptr<platform::TapGestureRecognizer> tap_;  // added once, however often allowed
};
