#pragma once
// A class address-book row that no screen shows: the name alone.

#include <memory>

#include "views/Label.h"
#include "views/TableViewCell.h"

class ClassAddressTableViewCell : public platform::TableViewCell {
 public:
  static constexpr double kHeight = 44;

  explicit ClassAddressTableViewCell(double width);

  std::weak_ptr<platform::Label> name;
};
