#pragma once
// A row of the recipient pickers: the person's name and a tick, "dui2" when chosen and
// "dui" when not.

#include <memory>
#include <string>

#include "views/ImageView.h"
#include "views/Label.h"
#include "views/TableViewCell.h"

class ChooseTableViewCell : public platform::TableViewCell {
 public:
  static constexpr double kRowHeight = 45;

  explicit ChooseTableViewCell(std::string reuseIdentifier);

  std::string className() const override { return "ChooseTableViewCell"; }
  void layoutSubviews() override;

  // Shows the tick for a chosen row or the empty box for one that is not.
  void showChosen(bool chosen);

  std::shared_ptr<platform::Label> name;
  std::shared_ptr<platform::ImageView> chooseImage;
};
