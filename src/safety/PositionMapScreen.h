#pragma once
// What the two map screens share: a map of the map kit, the position request for one
// watch, and the pins of its reply.
//
// requestStudentLocation empties `locationArray`, takes every pin it placed off the
// map and asks the positioning server ("GetLocation", no loading look) for the watch.
// A reply that a newer request has overtaken is ignored. A success keeps the rows,
// converts each into the map's system, centres the map on the first row placed and
// pins every row placed (no pin for a row without a numeric position, none for an empty
// reply). Refusals and a lost connection show their toasts; the map keeps its centre.
// Replies reach the map even after the screen was covered.

#include <memory>
#include <string>
#include <vector>

#include "app/ScreenRequest.h"
#include "controllers/ViewController.h"
#include "kits/MapView.h"
#include "safety/TRLocation_zq.h"

class AppDelegate;

class PositionMapScreen : public platform::ViewController, public platform::MapViewDelegate {
 public:
  PositionMapScreen() { setHidesBottomBarWhenPushed(true); }
  static constexpr const char* kAction = "GetLocation";
  static constexpr const char* kPinIdentifier = "renameMark";
  static constexpr double kZoomLevel = 13;

  void requestStudentLocation();
  // Pins the rows of `locationArray`.
  void addPointAnnotation();

  // The map's questions.
  std::shared_ptr<platform::AnnotationView> viewForAnnotation(
      platform::MapView& map, const std::shared_ptr<platform::PointAnnotation>& annotation) override;
  void mapViewDidFinishLoading(platform::MapView& map) override;

  std::weak_ptr<AppDelegate> app;
  std::vector<TRLocation_zq> locationArray;
  std::shared_ptr<platform::MapView> mapView;
  // Every pin of the last reply, in the order placed.
  std::vector<std::shared_ptr<platform::PointAnnotation>> pointAnnotations;

 protected:
  // The watch asked for ("" when none).
  virtual std::string watchID() const = 0;
  // A map of the standard type at zoom level 13.
  std::shared_ptr<platform::MapView> makeMap(platform::Rect frame);
  // Wakes the map and takes its questions; and the reverse. Nothing without a map.
  void mapWillAppear();
  void mapWillDisappear();

 private:
  void removePins();
  app::RequestGeneration locationGeneration_;
};
