/*
 * Picks the class name or the bus plate for a row, or an empty string when it is unset.
 */
#include "ui/PushRow.h"

std::string pushRowText(const PushRow& row) {
  if (const auto* c = std::get_if<TRClass>(&row)) return c->class_name.value_or("");
  return std::get<BusPlateRow>(row).license_plate.value_or("");
}
