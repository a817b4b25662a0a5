/*
 * Walks up the view's superviews and returns the first table cell, or null.
 */
#include "ui/EnclosingCell.h"

std::shared_ptr<platform::TableViewCell> enclosingCell(const platform::View& view) {
  for (auto up = view.superview(); up; up = up->superview()) {
    if (auto cell = std::dynamic_pointer_cast<platform::TableViewCell>(up)) return cell;
  }
  return nullptr;
}
