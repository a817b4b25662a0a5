#pragma once
// A row the picker bar can offer: a class, or a bus known by its number plate.

#include <string>
#include <variant>

#include "model/FieldList.h"
#include "model/TRClass.h"

// The part of a bus row that the picker bar shows.
struct BusPlateRow {
  model::Text license_plate;
};

using PushRow = std::variant<TRClass, BusPlateRow>;

// What the bar writes for the row: a class's name or a bus's plate ("" when none).
std::string pushRowText(const PushRow& row);
