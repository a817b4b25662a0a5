/*
 * Drives the tap-to-enlarge image view: canClickIt adds one tap recogniser, and its action calls
 * showImage with the tapped view. showImage puts an EnlargeBackground layer on the key window.
 * With no screen set, it grows the picture to full width, and a tap on the layer calls hideImage
 * to shrink it back. With a screen set, it fades the picture into a snapshot of that screen and
 * then presents the screen. The static dismissClickView finds the layer again through its
 * presented screen and reverses the flight.
 */
#include "ui/ClickImage.h"

#include "controllers/Application.h"
#include "controllers/Screen.h"
#include "controllers/Window.h"
#include "ui/EnlargeBackground.h"

namespace {

// Headless snapshots: a picture named after what it shows, at its size.
platform::Image snapshotOf(const platform::View& view) { return {"snapshot", view.frame().size}; }

}  // namespace

ClickImage::ClickImage(platform::Rect frame) : platform::ImageView(frame) {}

void ClickImage::canClickIt(bool allow) {
  // False returns at once, so this call never takes back an earlier permission.
  if (!allow) return;
  canClick = true;
  if (!tap_) {
    tap_ = std::make_shared<platform::TapGestureRecognizer>();
    tap_->addTarget(this, "tapIt:", [](platform::GestureRecognizer& r) {
      if (auto self = std::dynamic_pointer_cast<ClickImage>(r.view())) self->tapIt(r);
    });
    addGestureRecognizer(tap_);
  }
  setUserInteractionEnabled(true);
  // Every allowing resets duration, so setDuration only takes effect if it is called after
  // canClickIt.
  duration = kDefaultDuration;
}

void ClickImage::setClickToViewController(std::shared_ptr<platform::ViewController> screen) {
  clickViewController = std::move(screen);
}

void ClickImage::tapIt(platform::GestureRecognizer& recognizer) {
  showImage(std::dynamic_pointer_cast<platform::ImageView>(recognizer.view()));
}

void ClickImage::showImage(const std::shared_ptr<platform::ImageView>& view) {
  auto window = platform::Application::shared().keyWindow();
  if (!view || !window) return;
  const platform::Size imageSize = view->image() ? view->image()->size : platform::Size{};
  auto full = EnlargeBackground::fullWidthFrame(imageSize);
  // Without a screen to show, a picture without width is not enlarged; with one, the flight goes
  // ahead anyway, since it never uses the full-width frame.
  if (!clickViewController && !full) return;

  const platform::Rect screen = platform::Screen::main().bounds();
  auto layer = std::make_shared<EnlargeBackground>(screen);
  layer->setBackgroundColor(platform::Color{0, 0, 0, 0});
  layer->duration = duration;
  // Kept on both this view and the layer: hideImage reads this view's copy and dismissClickView
  // the layer's.
  defaultRect = view->convertToRoot(view->bounds());
  layer->defaultRect = defaultRect;
  layer->tapped = view;
  layer->snapshot = std::make_shared<platform::ImageView>(defaultRect);
  layer->enlarged = std::make_shared<platform::ImageView>(defaultRect);
  layer->enlarged->setImage(view->image());
  layer->enlarged->setTag(EnlargeBackground::kEnlargedTag);
  layer->addSubview(layer->snapshot);
  layer->addSubview(layer->enlarged);
  window->addSubview(layer);
  std::weak_ptr<EnlargeBackground> weakLayer = layer;

  if (clickViewController) {
    // The screen's view is taken on the first flight only and then reused, even if
    // clickViewController changes later.
    if (!snapView) snapView = clickViewController->view();
    fakeImage = snapshotOf(*snapView);
    layer->snapshot->setImage(fakeImage);
    std::weak_ptr<platform::ImageView> weakTapped = view;
    // The completions run after this call returns, so they capture copies and weak references
    // instead of locals.
    auto screenToShow = clickViewController;
    const double seconds = duration;
    platform::View::animate(
        seconds,
        [&] {
          layer->enlarged->setAlpha(0);
          layer->enlarged->setFrame(screen);
          layer->snapshot->setFrame(screen);
        },
        [weakLayer, weakTapped, screenToShow, seconds](bool) {
          // An empty half-length animation acts as a delay before the presentation; if the layer
          // or the tapped view is gone by then, nothing is presented.
          platform::View::animate(seconds * 0.5, [] {}, [weakLayer, weakTapped, screenToShow](bool) {
            auto layer = weakLayer.lock();
            auto tapped = weakTapped.lock();
            if (!layer || !tapped) return;
            layer->setAlpha(0);
            if (auto presenter = tapped->enclosingViewController()) {
              // Presents without animation, behind the now hidden layer; presented lets
              // dismissClickView find this screen.
              presenter->presentViewController(screenToShow, false);
              layer->presented = screenToShow;
            }
          });
        });
    return;
  }

  auto tap = std::make_shared<platform::TapGestureRecognizer>();
  std::weak_ptr<platform::View> weakSelf = weak_from_this();
  tap->addTarget(this, "hideImage:", [weakSelf](platform::GestureRecognizer& r) {
    if (auto self = std::static_pointer_cast<ClickImage>(weakSelf.lock())) self->hideImage(r);
  });
  layer->addGestureRecognizer(tap);
  view->setAlpha(0);
  platform::View::animate(duration, [&] {
    layer->enlarged->setFrame(*full);
    layer->setBackgroundColor(platform::Color{0, 0, 0, 0.5});
  });
}

void ClickImage::hideImage(platform::GestureRecognizer& recognizer) {
  auto layer = std::dynamic_pointer_cast<EnlargeBackground>(recognizer.view());
  if (!layer) return;
  std::weak_ptr<platform::View> weakSelf = weak_from_this();
  std::weak_ptr<EnlargeBackground> weakLayer = layer;
  platform::View::animate(
      duration,
      [&] {
        // The picture is found by its tag and shrinks to this view's defaultRect, the frame of the
        // last enlargement it started.
        if (auto picture = layer->viewWithTag(EnlargeBackground::kEnlargedTag)) picture->setFrame(defaultRect);
        layer->setBackgroundColor(platform::Color{0, 0, 0, 0});
      },
      [weakSelf, weakLayer](bool) {
        if (auto self = weakSelf.lock()) self->setAlpha(1);
        if (auto layer = weakLayer.lock()) layer->removeFromSuperview();
      });
}

void ClickImage::dismissClickView() {
  auto layer = EnlargeBackground::onKeyWindow();
  if (!layer || !layer->presented) return;
  // When the presented screen's view is loaded, its current look replaces the snapshot, so the
  // flight back starts from what was last on screen.
  if (layer->presented->isViewLoaded()) layer->snapshot->setImage(snapshotOf(*layer->presented->view()));
  layer->setAlpha(1);
  // Dismissed without animation behind the layer, which is opaque again and shows the snapshot
  // shrinking into the picture.
  layer->presented->dismissViewController(false);
  std::weak_ptr<EnlargeBackground> weakLayer = layer;
  platform::View::animate(
      layer->duration,
      [&] {
        for (const auto& picture : {layer->snapshot, layer->enlarged}) {
          picture->setAlpha(1);
          picture->setFrame(layer->defaultRect);
        }
      },
      [weakLayer](bool) {
        auto layer = weakLayer.lock();
        if (!layer) return;
        layer->presented.reset();
        layer->removeFromSuperview();
      });
}
