#pragma once
// The map kit's map view, headless: it holds what a screen sets on it (frame, map
// type, zoom level, centre, the point annotations in the order added) and asks its
// delegate what the phone's map asks.
//
// Contract:
// - The screen that shows the map calls viewWillAppear/viewWillDisappear from its own
//   and makes itself the delegate while shown; the delegate is held weakly.
// - The first viewWillAppear loads the map: on a later run-loop turn the delegate that
//   is set then hears mapViewDidFinishLoading, once in the map's life.
// - addAnnotation puts a pin on the map (an annotation added twice stays once) and, when
//   a delegate is set, asks it for the pin's view; no view, or no delegate, gives the
//   kit's default pin. removeAnnotation takes it off (an annotation not on the map is
//   ignored) and offers its view for reuse under the view's identifier.
// - setCenterCoordinate moves the centre; the zoom level stays.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kits/MapCoordinates.h"
#include "views/View.h"

namespace platform {

enum class MapType { none = 0, standard = 1, satellite = 2 };

// A point on the map with an optional title.
struct PointAnnotation {
  Coordinate coordinate;
  std::string title;
};

enum class PinColor { red = 0, green = 1, purple = 2 };

// The view a pin shows as.
class AnnotationView : public View {
 public:
  AnnotationView(std::shared_ptr<PointAnnotation> annotation, std::string reuseIdentifier)
      : annotation_(std::move(annotation)), reuseIdentifier_(std::move(reuseIdentifier)) {}
  std::string className() const override { return "MapAnnotationView"; }

  const std::shared_ptr<PointAnnotation>& annotation() const { return annotation_; }
  void setAnnotation(std::shared_ptr<PointAnnotation> annotation) { annotation_ = std::move(annotation); }
  const std::string& reuseIdentifier() const { return reuseIdentifier_; }
  bool canShowCallout() const { return canShowCallout_; }
  void setCanShowCallout(bool can) { canShowCallout_ = can; }

 private:
  std::shared_ptr<PointAnnotation> annotation_;
  std::string reuseIdentifier_;
  bool canShowCallout_ = false;
};

// The kit's pin: a coloured pin that may drop onto the map.
class PinAnnotationView : public AnnotationView {
 public:
  using AnnotationView::AnnotationView;
  std::string className() const override { return "MapPinAnnotationView"; }

  PinColor pinColor() const { return pinColor_; }
  void setPinColor(PinColor color) { pinColor_ = color; }
  bool animatesDrop() const { return animatesDrop_; }
  void setAnimatesDrop(bool drops) { animatesDrop_ = drops; }

 private:
  PinColor pinColor_ = PinColor::red;
  bool animatesDrop_ = false;
};

class MapView;

class MapViewDelegate {
 public:
  virtual ~MapViewDelegate() = default;
  // The view of a pin just added. Default: none, so the kit's default pin.
  virtual std::shared_ptr<AnnotationView> viewForAnnotation(MapView& /*map*/,
                                                           const std::shared_ptr<PointAnnotation>& /*annotation*/) {
    return nullptr;
  }
  // The map has loaded. Default: nothing.
  virtual void mapViewDidFinishLoading(MapView& /*map*/) {}
};

class MapView : public View {
 public:
  explicit MapView(Rect frame = {}) : View(frame) {}
  std::string className() const override { return "MapView"; }

  MapType mapType() const { return mapType_; }
  void setMapType(MapType type) { mapType_ = type; }
  double zoomLevel() const { return zoomLevel_; }
  void setZoomLevel(double level) { zoomLevel_ = level; }

  void viewWillAppear();
  void viewWillDisappear();
  // Between viewWillAppear and viewWillDisappear.
  bool isAwake() const { return awake_; }

  std::shared_ptr<MapViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<MapViewDelegate> delegate) { delegate_ = std::move(delegate); }

  void addAnnotation(const std::shared_ptr<PointAnnotation>& annotation);
  void removeAnnotation(const std::shared_ptr<PointAnnotation>& annotation);
  // In the order added.
  const std::vector<std::shared_ptr<PointAnnotation>>& annotations() const { return annotations_; }
  // The view shown for a pin on the map; none for one not on the map.
  std::shared_ptr<AnnotationView> viewFor(const PointAnnotation& annotation) const;
  // A view offered for reuse under `identifier`, taken off the reuse pool; none when
  // the pool has none.
  std::shared_ptr<AnnotationView> dequeueReusableAnnotationView(const std::string& identifier);

  // None until set.
  std::optional<Coordinate> centerCoordinate() const { return centre_; }
  void setCenterCoordinate(Coordinate centre, bool animated = false);

 private:
  MapType mapType_ = MapType::standard;
  double zoomLevel_ = 3;
  bool awake_ = false;
  bool loadStarted_ = false;
  std::weak_ptr<MapViewDelegate> delegate_;
  std::vector<std::shared_ptr<PointAnnotation>> annotations_;
  std::map<const PointAnnotation*, std::shared_ptr<AnnotationView>> shownViews_;
  std::multimap<std::string, std::shared_ptr<AnnotationView>> reusable_;
  std::optional<Coordinate> centre_;
};

}  // namespace platform
