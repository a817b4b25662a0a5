#pragma once
// The strip of index titles at a table's right edge (TableView.h places it). It reads
// as its titles, top to bottom; a tap on a title goes to its table.

#include <string>
#include <vector>

#include "views/View.h"

namespace platform {

class SectionIndexView : public View {
 public:
  static constexpr double kWidth = 15;
  static constexpr double kTitleHeight = 16;

  std::string className() const override { return "UITableViewIndex"; }

  const std::vector<std::string>& titles() const { return titles_; }
  void setTitles(std::vector<std::string> titles) { titles_ = std::move(titles); }

  // Where the title at `index` stands, in the strip's own coordinates: the titles
  // share its height equally, top to bottom.
  Rect titleRect(std::size_t index) const;
  // Places the strip at the right edge of `visible` (its table's bounds).
  void placeIn(const Rect& visible);

  bool handleTap(Point p) override;

 private:
  std::vector<std::string> titles_;
};

}  // namespace platform
