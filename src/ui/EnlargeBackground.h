#pragma once
// The layer over the key window on which a tapped picture is shown enlarged, with
// what the enlargement needs to go back: the picture's place in window coordinates,
// the tapped view, the animation time and, for a screen flown out of a picture, that
// screen. One enlargement shows at a time; the layer goes when it ends.

#include <memory>
#include <optional>

#include "controllers/ViewController.h"
#include "core/Clock.h"
#include "views/ImageView.h"
#include "views/View.h"

class EnlargeBackground : public platform::View {
 public:
  // The tag of the enlarged picture on the layer.
  static constexpr int kEnlargedTag = 1;

  explicit EnlargeBackground(platform::Rect frame) : platform::View(frame) {}

  // The layer on the key window, if an enlargement shows.
  static std::shared_ptr<EnlargeBackground> onKeyWindow();
  // The frame that shows a picture of `size` at the full screen width, centred
  // vertically; none for a picture without width, which cannot be scaled.
  static std::optional<platform::Rect> fullWidthFrame(platform::Size size);

  platform::Rect defaultRect;
  std::weak_ptr<platform::ImageView> tapped;
  double duration = 0.3;
  std::shared_ptr<platform::ImageView> enlarged;
  std::shared_ptr<platform::ImageView> snapshot;
  std::shared_ptr<platform::ViewController> presented;
};
