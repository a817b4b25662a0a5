#pragma once
// A row of the Me menu: the row's icon on the left and its title after it, in a
// 46-point row.

#include <memory>
#include <string>

#include "views/ImageView.h"
#include "views/Label.h"
#include "views/TableViewCell.h"

class PersonalInformationTableViewCell : public platform::TableViewCell {
 public:
  static constexpr double kRowHeight = 46;

  explicit PersonalInformationTableViewCell(std::string reuseIdentifier);

  std::string className() const override { return "PersonalInformationTableViewCell"; }
  void layoutSubviews() override;

  std::shared_ptr<platform::ImageView> headImage;
  std::shared_ptr<platform::Label> nameLabel;
};
