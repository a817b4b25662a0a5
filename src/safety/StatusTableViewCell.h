#pragma once
// The key to the attendance tiles, across the top of the attendance grids: each state's
// icon beside what it means, over a grey line along the bottom edge.

#include <memory>

#include "views/ImageView.h"
#include "views/TableViewCell.h"

class StatusTableViewCell : public platform::TableViewCell {
 public:
  static constexpr double kHeight = 44;

  explicit StatusTableViewCell(platform::Rect frame);

  std::shared_ptr<platform::ImageView> line;
};
