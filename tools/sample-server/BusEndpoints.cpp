/*
 * Lists and adds school buses of the signed-in user's kindergarten, kept in the in-memory
 * state.data.buses, so added buses last only while the process runs.
 */
#include <string>

#include "Endpoints.h"
#include "core/PercentEscape.h"

namespace sampleserver {
namespace {

// Copies of the kindergarten's buses, in file order.
Json busesOf(const SampleState& state, const Json& user) {
  const std::string kindergarten = textOf(user, "kindergarten_id");
  Json rows = Json::array();
  for (const Json& bus : state.data.buses) {
    if (textOf(bus, "kindergarten_id") == kindergarten) rows.push_back(bus);
  }
  return rows;
}

// The app escapes each value before its client escapes the query again; the query was
// decoded once on its way in.
std::string formValue(const Query& query, const char* key) { return platform::percentDecode(parameter(query, key)); }

Reply addBus(SampleState& state, const Json& user, const Query& query) {
  const std::string number = formValue(query, "school_bus_number");
  const std::string plate = formValue(query, "license_plate");
  const std::string device = formValue(query, "gps_id");
  // All three values are needed after decoding; a missing key reads as "" and is refused.
  if (number.empty() || plate.empty() || device.empty()) return refusal("请输入完整信息");
  for (const Json& bus : busesOf(state, user)) {
    // Plates only need to be unique within the user's kindergarten; a plate used in another
    // kindergarten is accepted.
    if (textOf(bus, "license_plate") == plate) return refusal("车牌号已存在");
  }
  Json bus = Json::object();
  // The id is 701 plus the count of buses across all kindergartens; with 2 stored, the new one is
  // "703".
  bus["school_bus_id"] = std::to_string(701 + state.data.buses.size());
  bus["school_bus_number"] = number;
  bus["license_plate"] = plate;
  bus["gps_id"] = device;
  bus["kindergarten_id"] = textOf(user, "kindergarten_id");
  state.data.buses.push_back(std::move(bus));
  return success(Json::array(), "添加成功");
}

}  // namespace

void addBusEndpoints(EndpointTable& table, SampleState& state) {
  table.addSignedIn("Class_getSchoolBusList.do", [&state](const Query&, const Session& session) {
    return success(busesOf(state, state.userOf(session)));
  });
  table.addSignedIn("Class_addSchoolBus.do", [&state](const Query& query, const Session& session) {
    return addBus(state, state.userOf(session), query);
  });
}

}  // namespace sampleserver
