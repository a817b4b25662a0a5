/*
 * Sizes the index strip to its titles within the table's visible bounds and turns a tap's height
 * into a title index that is passed to the table that owns the strip.
 */
#include "views/SectionIndexView.h"

#include <algorithm>
#include <cmath>

#include "views/TableView.h"

namespace platform {

Rect SectionIndexView::titleRect(std::size_t index) const {
  if (titles_.empty()) return {};
  double height = frame().height() / static_cast<double>(titles_.size());
  return {0, height * static_cast<double>(index), frame().width(), height};
}

void SectionIndexView::placeIn(const Rect& visible) {
  // The height is capped at the visible height and centred: 10 titles give 160, which in a
  // 600-high area starts 220 down.
  double height = std::min(visible.height(), kTitleHeight * static_cast<double>(titles_.size()));
  setFrame({visible.maxX() - kWidth, visible.y() + (visible.height() - height) / 2, kWidth, height});
}

bool SectionIndexView::handleTap(Point p) {
  auto table = std::dynamic_pointer_cast<TableView>(superview());
  // Without a table superview or titles the tap is still swallowed.
  if (!table || titles_.empty() || frame().height() <= 0) return true;
  double height = frame().height() / static_cast<double>(titles_.size());
  // Flooring and clamping send taps at the very edges to the first or last title.
  auto index = static_cast<int>(std::floor(p.y / height));
  table->simulateTapSectionIndex(std::clamp(index, 0, static_cast<int>(titles_.size()) - 1));
  return true;
}

}  // namespace platform
