#pragma once
// A row of the order list, 75 points high: project, date, message count and state in
// four equal columns under the list's header of the same order.

#include <memory>

#include "views/Label.h"
#include "views/TableViewCell.h"

class MyOrderTableViewCell_zq : public platform::TableViewCell {
 public:
  static constexpr double kHeight = 75;
  static constexpr const char* kReuseIdentifier = "Cell";

  MyOrderTableViewCell_zq();

  void layoutSubviews() override;

  std::shared_ptr<platform::Label> project;
  std::shared_ptr<platform::Label> Date;
  std::shared_ptr<platform::Label> news;
  std::shared_ptr<platform::Label> state;
};
