/*
 * Adds tap-to-enlarge to any image view without subclassing. canClickIt attaches one private
 * EnlargeTap recogniser, whose action calls showImage. showImage grows a copy of the picture on a
 * new EnlargeBackground layer, and the layer's own recogniser calls hideImage to shrink the copy
 * back and remove the layer. Everything that show and hide share is kept on the layer, so any
 * number of views can use these functions.
 */
#include "ui/ImageViewClick.h"

#include <algorithm>

#include "controllers/Application.h"
#include "controllers/Screen.h"
#include "controllers/Window.h"
#include "ui/EnlargeBackground.h"

namespace {

// A subclass only so that canClickIt can tell its own recogniser from the view's others and add it
// just once.
class EnlargeTap : public platform::TapGestureRecognizer {};

}  // namespace

void ImageViewClick::canClickIt(platform::ImageView& view, bool) {
  const auto& recognizers = view.gestureRecognizers();
  bool present = std::any_of(recognizers.begin(), recognizers.end(),
                             [](const auto& r) { return dynamic_cast<EnlargeTap*>(r.get()) != nullptr; });
  if (!present) {
    auto tap = std::make_shared<EnlargeTap>();
    // The action captures nothing; tapIt finds the view through the recogniser.
    tap->addTarget(&view, "tapIt:", [](platform::GestureRecognizer& r) { tapIt(r); });
    view.addGestureRecognizer(tap);
  }
  view.setUserInteractionEnabled(true);
}

void ImageViewClick::tapIt(platform::GestureRecognizer& recognizer) {
  showImage(std::dynamic_pointer_cast<platform::ImageView>(recognizer.view()));
}

void ImageViewClick::showImage(const std::shared_ptr<platform::ImageView>& view) {
  auto window = platform::Application::shared().keyWindow();
  if (!view || !window) return;
  auto full = EnlargeBackground::fullWidthFrame(view->image() ? view->image()->size : platform::Size{});
  if (!full) return;

  auto layer = std::make_shared<EnlargeBackground>(platform::Screen::main().bounds());
  layer->setBackgroundColor(platform::Color{0, 0, 0, 0.5});
  // The layer starts invisible and fades in to its half-black background during the show
  // animation.
  layer->setAlpha(0);
  layer->defaultRect = view->convertToRoot(view->bounds());
  layer->tapped = view;
  layer->enlarged = std::make_shared<platform::ImageView>(layer->defaultRect);
  layer->enlarged->setImage(view->image());
  layer->enlarged->setTag(EnlargeBackground::kEnlargedTag);
  layer->addSubview(layer->enlarged);
  window->addSubview(layer);
  auto tap = std::make_shared<platform::TapGestureRecognizer>();
  tap->addTarget(layer.get(), "hideImage:", [](platform::GestureRecognizer& r) { hideImage(r); });
  layer->addGestureRecognizer(tap);

  platform::View::animate(kShowSeconds, [&] {
    view->setAlpha(0);
    layer->enlarged->setFrame(*full);
    layer->setAlpha(1);
  });
}

void ImageViewClick::hideImage(platform::GestureRecognizer& recognizer) {
  auto layer = std::dynamic_pointer_cast<EnlargeBackground>(recognizer.view());
  if (!layer) return;
  platform::View::animate(
      kHideSeconds,
      [&] {
        if (auto picture = layer->viewWithTag(EnlargeBackground::kEnlargedTag)) picture->setFrame(layer->defaultRect);
        layer->setAlpha(0);
      },
      [weak = std::weak_ptr<EnlargeBackground>(layer)](bool) {
        auto layer = weak.lock();
        if (!layer) return;
        // The tapped view is shown again only if it still exists; the layer is removed either way.
        if (auto tapped = layer->tapped.lock()) tapped->setAlpha(1);
        layer->removeFromSuperview();
      });
}
