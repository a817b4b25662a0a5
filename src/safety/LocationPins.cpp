/*
 * Reads each row's latitude and longitude text, converts the pair from GPS into the map's system,
 * writes the converted values back into the row as text, and returns the converted points in row
 * order. convertRows relies on degreesOf for the reading.
 */
#include "safety/LocationPins.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "core/DebugLog.h"
#include "core/TrimSpaces.h"

namespace safety {
namespace {

// "%f" prints six decimals, so 39.9 becomes "39.900000".
std::string sixDecimals(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%f", value);
  return text;
}

}  // namespace

std::optional<float> degreesOf(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  const std::string_view trimmed = platform::trimSpaces(*text);
  float value = 0;
  const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
  // Trailing text such as "12.5N" leaves `end` short of the end and is refused. "inf" and "nan"
  // parse but fail the finiteness test.
  if (trimmed.empty() || error != std::errc() || end != trimmed.data() + trimmed.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

std::vector<platform::Coordinate> convertRows(std::vector<TRLocation_zq>& rows) {
  std::vector<platform::Coordinate> placed;
  for (auto& row : rows) {
    const auto latitude = degreesOf(row.Lat);
    const auto longitude = degreesOf(row.Lon);
    // A row missing either coordinate keeps its text unchanged and adds no point, so the result
    // can be shorter than `rows`.
    if (!latitude || !longitude) continue;
    const platform::Coordinate gps{*latitude, *longitude};
    const platform::Coordinate onMap =
        platform::decodeCoordinate(platform::convertCoordinate(gps, platform::CoordinateSource::gps));
    row.Lat = sixDecimals(onMap.latitude);
    row.Lon = sixDecimals(onMap.longitude);
    platform::debugLog(*row.Lat);
    platform::debugLog(*row.Lon);
    placed.push_back(onMap);
  }
  return placed;
}

}  // namespace safety
