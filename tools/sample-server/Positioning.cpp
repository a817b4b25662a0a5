/*
 * Makes up positioning replies from the clock. Time is cut into five-minute slots, and a watch's
 * report for a slot is a point between two waypoints of a fixed loop, offset per watch by a hash
 * of its id. positioningReply checks the action and the watch, then builds one report for now or a
 * page of earlier ones, wrapped in the result envelope.
 */
#include "Positioning.h"

#include <charconv>
#include <cstdio>
#include <functional>

namespace sampleserver {
namespace {

constexpr int kReportSeconds = 5 * 60;
// Report times are written in UTC+8, whatever zone the server runs in.
constexpr int kChinaOffsetSeconds = 8 * 3600;

struct Waypoint {
  double lat;  // raw GPS degrees
  double lon;
  const char* address;
};

// A loop through the streets around the kindergarten, in Chengdu's Jinjiang district.
constexpr Waypoint kLoop[] = {
    {30.65702, 104.06612, "四川省成都市锦江区红星路三段 青禾幼儿园"},
    {30.65891, 104.06807, "四川省成都市锦江区东大街紫东楼段 靠近春熙路地铁站"},
    {30.66153, 104.07122, "四川省成都市锦江区总府路 靠近大慈寺"},
    {30.66402, 104.06894, "四川省成都市青羊区蜀都大道 靠近天府广场"},
    {30.66227, 104.06315, "四川省成都市锦江区人民南路一段 靠近锦江宾馆"},
    {30.65816, 104.06108, "四川省成都市锦江区书院南街 靠近东门市场"},
    {30.65488, 104.06377, "四川省成都市锦江区新光华街 靠近市二医院"},
    {30.65521, 104.06690, "四川省成都市锦江区下东大街 靠近青禾幼儿园"},
};
constexpr int kLoopLength = sizeof kLoop / sizeof kLoop[0];

bool isWorn(const SampleData& data, const std::string& watch) {
  if (watch.empty()) return false;
  for (const Json* list : {&data.students, &data.buses}) {
    for (const Json& row : *list) {
      if (textOf(row, "gps_id") == watch) return true;
    }
  }
  return false;
}

std::string degrees(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6f", value);
  return text;
}

std::string chinaTime(std::time_t when) {
  // Shifting first and then formatting with gmtime_r keeps the host's own zone out of the result.
  const std::time_t shifted = when + kChinaOffsetSeconds;
  std::tm parts{};
  gmtime_r(&shifted, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
  return text;
}

// The watch's report of the five minutes that hold `when`: between two waypoints of
// its loop, each watch starting at its own point of it.
Json reportAt(const std::string& watch, std::time_t when) {
  const long slot = static_cast<long>(when / kReportSeconds);
  // The loop has 32 quarter steps, four between each pair of waypoints; std::hash gives each watch
  // its own starting step, stable within one run.
  const long start = static_cast<long>(std::hash<std::string>{}(watch) % (kLoopLength * 4));
  const long step = slot + start;
  const Waypoint& from = kLoop[(step / 4) % kLoopLength];
  const Waypoint& to = kLoop[(step / 4 + 1) % kLoopLength];
  // Example: step 13 goes from waypoint 3 toward waypoint 4, a quarter of the way; below halfway
  // the report names the from-waypoint's address.
  const double along = static_cast<double>(step % 4) / 4.0;
  Json row = Json::object();
  row["Address"] = along < 0.5 ? from.address : to.address;
  row["Lat"] = degrees(from.lat + (to.lat - from.lat) * along);
  row["Lon"] = degrees(from.lon + (to.lon - from.lon) * along);
  // The time is the start of the slot, not `when` itself.
  row["SysTime"] = chinaTime(static_cast<std::time_t>(slot) * kReportSeconds);
  row["GpsTime"] = row["SysTime"];
  // The battery falls by one each slot from 90 down to 31, then starts over.
  row["Electricity"] = std::to_string(90 - static_cast<int>(slot % 60));
  row["Signal"] = "4";
  row["LocalFlag"] = "1";
  row["WatchID"] = watch;
  return row;
}

Json envelope(int result, Json data) {
  Json reply = Json::object();
  reply["result"] = result;
  reply["data"] = std::move(data);
  return reply;
}

int pageOf(const std::string& text) {
  int page = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), page);
  // Only text that is wholly a number counts; "2x" or an empty page gives 0, which the caller
  // refuses with 10003.
  return error == std::errc() && end == text.data() + text.size() ? page : 0;
}

}  // namespace

std::optional<Json> positioningReply(const SampleData& data, const std::string& action, const Query& form,
                                     std::time_t now) {
  if (action != "GetLocation" && action != "GetHistoryDataMaps") return std::nullopt;
  const std::string watch = parameter(form, "watchID");
  // An unknown or empty watch id is answered 10002 for either action.
  if (!isWorn(data, watch)) return envelope(10002, Json::array());
  if (action == "GetLocation") return envelope(10001, Json::array({reportAt(watch, now)}));
  const int page = pageOf(parameter(form, "page"));
  if (page < 1 || page > kHistoryPages) return envelope(10003, Json::array());
  Json rows = Json::array();
  for (int i = 0; i < kReportsPerPage; ++i) {
    // Page 2 takes reports 10 to 19 back, from 50 to 95 minutes before now, newest first.
    const int back = (page - 1) * kReportsPerPage + i;
    rows.push_back(reportAt(watch, now - static_cast<std::time_t>(back) * kReportSeconds));
  }
  return envelope(10001, std::move(rows));
}

}  // namespace sampleserver
