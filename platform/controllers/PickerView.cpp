/*
 * Keeps one Wheel per component, holding its row count and chosen row, filled from the data source
 * on the first read and refreshed by the reload calls; every read of rows or selection passes
 * through numberOfComponents, which performs that first load.
 */
#include "controllers/PickerView.h"

#include <algorithm>

namespace platform {

PickerView::PickerView(Rect frame) : View(frame) {}

int PickerView::askRows(int component) {
  auto source = dataSource();
  return source ? std::max(0, source->numberOfRowsInComponent(*this, component)) : 0;
}

void PickerView::load() {
  auto source = dataSource();
  const int components = source ? std::max(0, source->numberOfComponents(*this)) : 0;
  wheels_.resize(static_cast<std::size_t>(components));
  for (int c = 0; c < components; ++c) reloadComponent(c);
  loaded_ = true;
}

void PickerView::reloadAllComponents() { load(); }

void PickerView::reloadComponent(int component) {
  // Before the first load wheels_ is empty, so this does nothing.
  if (component < 0 || component >= static_cast<int>(wheels_.size())) return;
  Wheel& wheel = wheels_[static_cast<std::size_t>(component)];
  wheel.rows = askRows(component);
  // Fits the kept choice into the new count: a choice of 7 on a wheel that now has 5 rows becomes
  // 4, and 0 rows gives 0.
  wheel.selected = std::clamp(wheel.selected, 0, std::max(0, wheel.rows - 1));
}

int PickerView::numberOfComponents() {
  if (!loaded_) load();
  return static_cast<int>(wheels_.size());
}

int PickerView::numberOfRowsInComponent(int component) {
  if (component < 0 || component >= numberOfComponents()) return 0;
  return wheels_[static_cast<std::size_t>(component)].rows;
}

bool PickerView::has(int row, int component) { return row >= 0 && row < numberOfRowsInComponent(component); }

int PickerView::selectedRowInComponent(int component) {
  // Also covers a wheel that is not there, since its row count reads as 0.
  if (numberOfRowsInComponent(component) == 0) return -1;
  return wheels_[static_cast<std::size_t>(component)].selected;
}

std::optional<std::string> PickerView::titleForRow(int row, int component) {
  auto d = delegate();
  if (!d || !has(row, component)) return std::nullopt;
  return d->titleForRow(*this, row, component);
}

std::vector<std::string> PickerView::selectedTitles() {
  std::vector<std::string> titles;
  for (int c = 0; c < numberOfComponents(); ++c) {
    // A wheel with no rows gives -1, which has() rejects, so that wheel is skipped, as is a row
    // whose title is none; the result can be shorter than the wheel count.
    if (auto title = titleForRow(selectedRowInComponent(c), c)) titles.push_back(std::move(*title));
  }
  return titles;
}

void PickerView::selectRow(int row, int component, bool /*animated*/) {
  if (has(row, component)) wheels_[static_cast<std::size_t>(component)].selected = row;
}

bool PickerView::pick(int row, int component) {
  if (!has(row, component)) return false;
  wheels_[static_cast<std::size_t>(component)].selected = row;
  // Holds the picker alive while the delegate runs, in case the delegate drops its last reference;
  // this is empty when no shared_ptr owns the picker.
  auto keep = weak_from_this().lock();
  if (auto d = delegate()) d->didSelectRow(*this, row, component);
  return true;
}

}  // namespace platform
