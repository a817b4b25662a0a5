#pragma once
// A header row of the activity rows' family that no screen shows: one button, `butn`,
// across the row, with no action of its own.

#include <memory>

#include "views/Button.h"
#include "views/TableViewCell.h"

class ActivityHeadTableViewCell : public platform::TableViewCell {
 public:
  static constexpr double kHeight = 44;

  explicit ActivityHeadTableViewCell(double width);

  std::weak_ptr<platform::Button> butn;
};
