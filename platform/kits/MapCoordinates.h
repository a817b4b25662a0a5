#pragma once
// Coordinates on the map kit's map and the kit's converter into the map's own system.
//
// The map draws in GCJ-02, the datum that maps published in China must use; positioning
// devices report raw GPS (WGS-84). The converter takes a coordinate and the system it
// is in and answers an encoded pair, which only the decoder reads; the decoder gives
// the coordinate in the map's system. Points outside China's box pass unchanged, as
// the datum covers China alone.

#include <string>

namespace platform {

struct Coordinate {
  double latitude = 0;
  double longitude = 0;
  bool operator==(const Coordinate&) const = default;
};

// The system a coordinate to convert is in.
enum class CoordinateSource {
  gps = 0,  // raw GPS (WGS-84): shifted into the map's system
  map = 1,  // already the map's system: unchanged
};

// The converter's answer: the latitude and the longitude, each the 16 hex digits of
// its IEEE-754 double, so the pair round-trips exactly.
struct EncodedCoordinate {
  std::string x;  // longitude
  std::string y;  // latitude
};

// WGS-84 to GCJ-02; unchanged outside China's box.
Coordinate gpsToMapCoordinate(Coordinate gps);
// True for points inside the box the datum covers.
bool isInsideChina(Coordinate point);

EncodedCoordinate convertCoordinate(Coordinate point, CoordinateSource from);
// The pair's coordinate; (0, 0) when either half is not 16 hex digits.
Coordinate decodeCoordinate(const EncodedCoordinate& pair);

}  // namespace platform
