#pragma once
// The header of the birthday reminders: the day and whose birthday it is, as its
// fixed layout shows them.

#include <memory>

#include "views/Label.h"
#include "views/TableView.h"

class BirthdayHeadtableViewCell : public platform::TableViewCell {
 public:
  static constexpr double kHeight = 55;

  // The header as laid out, W points wide.
  static std::shared_ptr<BirthdayHeadtableViewCell> fromLayout(double width);

  std::weak_ptr<platform::Label> birthdayTime;
  std::weak_ptr<platform::Label> BirthdayChild;
};
