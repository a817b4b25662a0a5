#pragma once
// The cell a control sits in, however deep in the cell's views: the nearest ancestor of
// the cell class asked for (any table cell unless said). A row button's handler asks
// the table for this cell's row at the time of the tap.

#include <memory>

#include "views/TableViewCell.h"

template <class Cell = platform::TableViewCell>
std::shared_ptr<Cell> enclosingCell(const platform::View& view) {
  for (auto up = view.superview(); up; up = up->superview()) {
    if (auto cell = std::dynamic_pointer_cast<Cell>(up)) return cell;
  }
  return nullptr;
}
