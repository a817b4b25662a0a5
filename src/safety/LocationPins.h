#pragma once
// Where a position reply's rows go on the map: each row's raw GPS `Lat` and `Lon`, read
// in single precision, converted into the map's system and written back into the row
// with six decimals. A row whose `Lat` or `Lon` is empty or not a number gets no pin.

#include <optional>
#include <vector>

#include "kits/MapCoordinates.h"
#include "safety/TRLocation_zq.h"

namespace safety {

// The degrees `text` holds, read as a single-precision number; none when it is empty,
// not wholly a finite number (spaces around it aside).
std::optional<float> degreesOf(const std::optional<std::string>& text);

// The map coordinate of each row that has one, in row order; those rows' `Lat` and
// `Lon` now hold the converted values ("%f").
std::vector<platform::Coordinate> convertRows(std::vector<TRLocation_zq>& rows);

}  // namespace safety
