/*
 * Keeps the pins, the view shown for each one and a pool of reusable views keyed by identifier.
 * Adding a pin asks the delegate for a view or falls back to the default pin; removing a pin moves
 * its view into the pool.
 */
#include "kits/MapView.h"

#include <algorithm>

#include "core/RunLoop.h"

namespace platform {

namespace {
constexpr const char* kDefaultPinIdentifier = "pin";
}

// loadStarted_ makes the load post only once; the weak pointer keeps a map freed before that turn
// from being notified. The map must already be held by a shared_ptr.
void MapView::viewWillAppear() {
  awake_ = true;
  if (loadStarted_) return;
  loadStarted_ = true;
  std::weak_ptr<MapView> weak = std::static_pointer_cast<MapView>(shared_from_this());
  RunLoop::main().post([weak] {
    auto map = weak.lock();
    if (!map) return;
    if (auto delegate = map->delegate()) delegate->mapViewDidFinishLoading(*map);
  });
}

void MapView::viewWillDisappear() { awake_ = false; }

// Duplicates are matched by pointer, so two separate annotations with equal fields are both added.
// The returned view is rebound because a delegate may hand back a pooled view.
void MapView::addAnnotation(const std::shared_ptr<PointAnnotation>& annotation) {
  if (!annotation || std::find(annotations_.begin(), annotations_.end(), annotation) != annotations_.end()) return;
  annotations_.push_back(annotation);
  std::shared_ptr<AnnotationView> view;
  if (auto d = delegate()) view = d->viewForAnnotation(*this, annotation);
  if (!view) view = std::make_shared<PinAnnotationView>(annotation, kDefaultPinIdentifier);
  view->setAnnotation(annotation);
  shownViews_[annotation.get()] = view;
}

void MapView::removeAnnotation(const std::shared_ptr<PointAnnotation>& annotation) {
  const auto at = std::find(annotations_.begin(), annotations_.end(), annotation);
  if (!annotation || at == annotations_.end()) return;
  annotations_.erase(at);
  const auto shown = shownViews_.find(annotation.get());
  if (shown == shownViews_.end()) return;
  auto view = shown->second;
  shownViews_.erase(shown);
  // Clearing the annotation keeps the pooled view from holding the removed pin alive.
  view->setAnnotation(nullptr);
  reusable_.emplace(view->reuseIdentifier(), std::move(view));
}

std::shared_ptr<AnnotationView> MapView::viewFor(const PointAnnotation& annotation) const {
  const auto shown = shownViews_.find(&annotation);
  return shown == shownViews_.end() ? nullptr : shown->second;
}

// When several views share the identifier, one of them is returned.
std::shared_ptr<AnnotationView> MapView::dequeueReusableAnnotationView(const std::string& identifier) {
  const auto found = reusable_.find(identifier);
  if (found == reusable_.end()) return nullptr;
  auto view = std::move(found->second);
  reusable_.erase(found);
  return view;
}

// The animated flag is ignored, and the zoom level is left unchanged.
void MapView::setCenterCoordinate(Coordinate centre, bool) { centre_ = centre; }

}  // namespace platform
