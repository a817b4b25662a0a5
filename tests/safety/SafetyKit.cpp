/*
 * Builds the helpers the safety screen tests share: a signed-in app with a screen pushed onto the
 * class tab's stack, JSON bodies shaped like positioning-server replies, bus rows, and readers for
 * what requests carried and what the HUD shows. The helpers keep no state of their own; each one
 * reads from or writes to the harness it is given.
 */
#include "SafetyKit.h"

#include "shell/TabBarController.h"
#include "controllers/NavigationController.h"

namespace safetytest {

void pushOnClassTab(apptest::AppHarness& app, const platform::Json& record,
                    const std::shared_ptr<platform::ViewController>& screen) {
  apptest::launchSignedIn(app, record);
  // The push has its animation flag off, and the settle after it lets the screen appear before the
  // caller inspects it.
  TabBarController::of(app.app())->nav1->pushViewController(screen, false);
  app.settle();
}

platform::Json report(const std::string& lat, const std::string& lon, const std::string& address,
                      const std::string& time) {
  // Every report names the same watch, whatever position it carries.
  return {{"Lat", lat}, {"Lon", lon}, {"Address", address}, {"SysTime", time}, {"WatchID", "860101"}};
}

std::string positionReply(const std::vector<platform::Json>& rows) {
  return platform::Json{{"result", 10001}, {"data", platform::Json(rows)}}.dump();
}

std::string positionFailure(int code) {
  return platform::Json{{"result", code}, {"data", platform::Json::array()}}.dump();
}

platform::Json bus(const std::string& number, const std::string& plate, const std::string& gpsId) {
  // school_bus_id is made from the number, so bus("3", …) gets "b3".
  return {{"school_bus_number", number},
          {"license_plate", plate},
          {"gps_id", gpsId},
          {"school_bus_id", "b" + number},
          {"kindergarten_id", "1"}};
}

platform::Coordinate onMap(float lat, float lon) { return platform::gpsToMapCoordinate({lat, lon}); }

std::vector<std::string> formValues(apptest::AppHarness& app, const std::string& path, const std::string& key) {
  std::vector<std::string> out;
  for (const auto& request : app.server().requestsTo(path)) {
    // POST requests are read from the form body and all others from the query string.
    auto value = request.method == "POST" ? request.formValue(key) : request.queryValue(key);
    // A missing key is recorded as "(none)", so a field that was sent empty ("") can still be told
    // apart from one that was never sent.
    out.push_back(value.value_or("(none)"));
  }
  return out;
}

std::string toast(apptest::AppHarness& app) {
  auto hud = app.hud();
  return hud ? hud->text : "";
}

}  // namespace safetytest
