#pragma once
// What the attendance-and-safety screen tests share: a signed-in app with a screen
// pushed onto the class tab, position replies as the positioning server sends them,
// bus lists, and the screen's toast.

#include <memory>
#include <string>
#include <vector>

#include "AppHarness.h"
#include "LaunchRoads.h"
#include "SampleReplies.h"
#include "core/Json.h"
#include "kits/MapCoordinates.h"

namespace safetytest {

inline const std::string kLocationPath = "/User/GetLocation";
inline const std::string kHistoryPath = "/User/GetHistoryDataMaps";
inline const std::string kBusListPath = "/Class_getSchoolBusList.do";
inline const std::string kAddBusPath = "/Class_addSchoolBus.do";

// Signs in as `record`, pushes `screen` onto the class tab's stack and settles.
void pushOnClassTab(apptest::AppHarness& app, const platform::Json& record,
                    const std::shared_ptr<platform::ViewController>& screen);

// A report of the positioning server at that raw position (text as sent).
platform::Json report(const std::string& lat, const std::string& lon, const std::string& address = "",
                      const std::string& time = "");
// {"result":10001,"data":rows}
std::string positionReply(const std::vector<platform::Json>& rows);
// {"result":code,"data":[]}
std::string positionFailure(int code);

// A bus row.
platform::Json bus(const std::string& number, const std::string& plate, const std::string& gpsId);

// The map coordinate of a raw GPS position read in single precision.
platform::Coordinate onMap(float lat, float lon);

// The form fields or query values of every request to `path`, in order.
std::vector<std::string> formValues(apptest::AppHarness& app, const std::string& path, const std::string& key);

// The HUD's text while a toast shows; "" when none.
std::string toast(apptest::AppHarness& app);

}  // namespace safetytest
