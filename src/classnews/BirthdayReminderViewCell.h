#pragma once
// A birthday reminder row as its fixed layout shows it: the child, the birthday and a
// notify button.

#include <memory>

#include "views/Button.h"
#include "views/Label.h"
#include "views/TableView.h"

class BirthdayReminderViewCell : public platform::TableViewCell {
 public:
  static constexpr const char* kIdentifier = "Cell";
  static constexpr double kHeight = 65;

  BirthdayReminderViewCell() : platform::TableViewCell(platform::TableViewCellStyle::standard, kIdentifier) {}

  // The row as laid out, W points wide, its notify button still in place.
  static std::shared_ptr<BirthdayReminderViewCell> fromLayout(double width);

  std::weak_ptr<platform::Label> birthdayPerson;
  std::weak_ptr<platform::Label> birthdayDate;
  std::weak_ptr<platform::Button> informBnt;
};
