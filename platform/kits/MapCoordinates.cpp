/*
 * Shifts raw GPS coordinates into the map's datum and packs each half of a coordinate as the hex
 * of its double's bits, so decoding gives back the exact value. convertCoordinate shifts only gps
 * sources, then calls hexOf on each half; decodeCoordinate reverses this through doubleOf and
 * falls back to (0, 0) when either half is bad. The shift runs the two series functions on the
 * offsets from (35, 105) and turns their results into degrees through the ellipsoid's radii of
 * curvature at that latitude.
 */
#include "kits/MapCoordinates.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>

namespace platform {
namespace {

// The published WGS-84 to GCJ-02 transform, as reconstructed in the open (for
// instance the "eviltransform" project and its many ports): a shift built from sine
// series over the offset from (35°N, 105°E), scaled on the Krasovsky 1940 ellipsoid.
constexpr double kSemiMajorAxis = 6378245.0;          // Krasovsky 1940, metres
constexpr double kEccentricitySq = 0.00669342162296594323;  // its first eccentricity squared
constexpr double kPi = std::numbers::pi;

// x and y are the longitude and latitude offsets in degrees; the polynomial and the sine pairs
// give a length that gpsToMapCoordinate divides by the meridian radius.
double shiftLatitude(double x, double y) {
  double shift = -100.0 + 2.0 * x + 3.0 * y + 0.2 * y * y + 0.1 * x * y + 0.2 * std::sqrt(std::abs(x));
  shift += (20.0 * std::sin(6.0 * x * kPi) + 20.0 * std::sin(2.0 * x * kPi)) * 2.0 / 3.0;
  shift += (20.0 * std::sin(y * kPi) + 40.0 * std::sin(y / 3.0 * kPi)) * 2.0 / 3.0;
  shift += (160.0 * std::sin(y / 12.0 * kPi) + 320.0 * std::sin(y * kPi / 30.0)) * 2.0 / 3.0;
  return shift;
}

double shiftLongitude(double x, double y) {
  double shift = 300.0 + x + 2.0 * y + 0.1 * x * x + 0.1 * x * y + 0.1 * std::sqrt(std::abs(x));
  shift += (20.0 * std::sin(6.0 * x * kPi) + 20.0 * std::sin(2.0 * x * kPi)) * 2.0 / 3.0;
  shift += (20.0 * std::sin(x * kPi) + 40.0 * std::sin(x / 3.0 * kPi)) * 2.0 / 3.0;
  shift += (150.0 * std::sin(x / 12.0 * kPi) + 300.0 * std::sin(x / 30.0 * kPi)) * 2.0 / 3.0;
  return shift;
}

// Writes the lowest nibble into the last slot first, so the string reads most significant digit
// first and always has 16 lowercase digits; for example, 1.0 gives "3ff0000000000000".
std::string hexOf(double value) {
  char digits[16];
  auto bits = std::bit_cast<std::uint64_t>(value);
  for (int i = 15; i >= 0; --i) {
    digits[i] = "0123456789abcdef"[bits & 0xF];
    bits >>= 4;
  }
  return std::string(digits, sizeof digits);
}

// The length check plus the end check accept only strings of exactly 16 hex digits, which cannot
// overflow 64 bits; a sign, a prefix or a short string is refused.
std::optional<double> doubleOf(const std::string& hex) {
  if (hex.size() != 16) return std::nullopt;
  std::uint64_t bits = 0;
  const auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), bits, 16);
  if (error != std::errc() || end != hex.data() + hex.size()) return std::nullopt;
  return std::bit_cast<double>(bits);
}

}  // namespace

// Both bounds are inclusive, so a point lying on an edge of the box is treated as inside.
bool isInsideChina(Coordinate point) {
  return point.longitude >= 72.004 && point.longitude <= 137.8347 && point.latitude >= 0.8293 &&
         point.latitude <= 55.8271;
}

// magic is 1 - e² sin²φ; dLat divides by a(1-e²)/magic^1.5 (the meridian radius) and dLon by
// a/√magic·cosφ (the parallel's radius), each times π/180. A point such as (48.85, 2.35) lies west
// of the box and is returned unchanged.
Coordinate gpsToMapCoordinate(Coordinate gps) {
  if (!isInsideChina(gps)) return gps;
  const double x = gps.longitude - 105.0;
  const double y = gps.latitude - 35.0;
  const double radLat = gps.latitude / 180.0 * kPi;
  double magic = std::sin(radLat);
  magic = 1 - kEccentricitySq * magic * magic;
  const double sqrtMagic = std::sqrt(magic);
  const double dLat =
      (shiftLatitude(x, y) * 180.0) / ((kSemiMajorAxis * (1 - kEccentricitySq)) / (magic * sqrtMagic) * kPi);
  const double dLon = (shiftLongitude(x, y) * 180.0) / (kSemiMajorAxis / sqrtMagic * std::cos(radLat) * kPi);
  return {gps.latitude + dLat, gps.longitude + dLon};
}

// The pair puts longitude first, as x, and latitude second, as y.
EncodedCoordinate convertCoordinate(Coordinate point, CoordinateSource from) {
  const Coordinate onMap = from == CoordinateSource::gps ? gpsToMapCoordinate(point) : point;
  return {hexOf(onMap.longitude), hexOf(onMap.latitude)};
}

Coordinate decodeCoordinate(const EncodedCoordinate& pair) {
  const auto longitude = doubleOf(pair.x);
  const auto latitude = doubleOf(pair.y);
  if (!longitude || !latitude) return {};
  // Coordinate's fields run latitude then longitude, the reverse of the pair's order.
  return {*latitude, *longitude};
}

}  // namespace platform
