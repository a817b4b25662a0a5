#pragma once
// A row of the shipping-address list, 135 points high: the name and the number on
// one line, the address below over two lines, a grey gap to the next row.

#include <memory>

#include "views/Label.h"
#include "views/TableViewCell.h"

class MyLocationTableViewCell_zq : public platform::TableViewCell {
 public:
  static constexpr double kHeight = 135;
  static constexpr const char* kReuseIdentifier = "Cell";

  MyLocationTableViewCell_zq();

  void layoutSubviews() override;

  std::shared_ptr<platform::Label> name;
  std::shared_ptr<platform::Label> phoneNumber;
  std::shared_ptr<platform::Label> address;

 private:
  std::shared_ptr<platform::View> gap_;
};
