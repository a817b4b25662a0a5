/*
 * Runs one watch's position request and turns its rows into map pins. The reply path goes through
 * addPointAnnotation, which converts the rows in place and pins them. removePins runs both before
 * asking and before pinning, so pins from an earlier reply never remain. mapWillAppear and
 * mapWillDisappear attach and detach this screen as the map's delegate.
 */
#include "safety/PositionMapScreen.h"

#include "app/AppDelegate.h"
#include "controllers/TabBarController.h"
#include "core/DebugLog.h"
#include "safety/LocationPins.h"

void PositionMapScreen::requestStudentLocation() {
  locationArray.clear();
  removePins();
  app::request(sharedThis<PositionMapScreen>(), kAction, {{"watchID", watchID()}})
      .positioning()
      .replacing(locationGeneration_)
      .rows<TRLocation_zq>([](PositionMapScreen& screen, std::vector<TRLocation_zq> rows) {
        screen.locationArray = std::move(rows);
        screen.addPointAnnotation();
      });
}

void PositionMapScreen::addPointAnnotation() {
  removePins();
  // The rows must hold raw GPS text when this runs, because convertRows rewrites Lat and Lon in
  // place with the converted values.
  const std::vector<platform::Coordinate> placed = safety::convertRows(locationArray);
  // Without a map no pins are placed, though the rows have already been converted.
  if (placed.empty() || !mapView) return;
  mapView->setCenterCoordinate(placed.front(), true);
  for (const auto& coordinate : placed) {
    auto pin = std::make_shared<platform::PointAnnotation>();
    pin->coordinate = coordinate;
    pointAnnotations.push_back(pin);
    mapView->addAnnotation(pin);
  }
}

void PositionMapScreen::removePins() {
  if (mapView) {
    for (const auto& pin : pointAnnotations) mapView->removeAnnotation(pin);
  }
  pointAnnotations.clear();
}

std::shared_ptr<platform::AnnotationView> PositionMapScreen::viewForAnnotation(
    platform::MapView& map, const std::shared_ptr<platform::PointAnnotation>& annotation) {
  // A dequeued view is returned without further setup. Only a freshly made view gets the red
  // colour, the drop animation and the callout here.
  if (auto reused = map.dequeueReusableAnnotationView(kPinIdentifier)) return reused;
  auto pin = std::make_shared<platform::PinAnnotationView>(annotation, kPinIdentifier);
  pin->setPinColor(platform::PinColor::red);
  pin->setAnimatesDrop(true);
  pin->setCanShowCallout(true);
  return pin;
}

void PositionMapScreen::mapViewDidFinishLoading(platform::MapView&) { platform::debugLog("地图加载完成"); }

std::shared_ptr<platform::MapView> PositionMapScreen::makeMap(platform::Rect frame) {
  auto map = std::make_shared<platform::MapView>(frame);
  map->setMapType(platform::MapType::standard);
  map->setZoomLevel(kZoomLevel);
  return map;
}

void PositionMapScreen::mapWillAppear() {
  if (!mapView) return;
  mapView->viewWillAppear();
  mapView->setDelegate(std::static_pointer_cast<platform::MapViewDelegate>(sharedThis<PositionMapScreen>()));
}

void PositionMapScreen::mapWillDisappear() {
  if (!mapView) return;
  mapView->viewWillDisappear();
  // Clearing the delegate stops map callbacks into this screen while it is covered.
  mapView->setDelegate({});
}
