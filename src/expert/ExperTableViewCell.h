#pragma once
// The expert's card as its fixed layout shows it: portrait, name, age, title, sex,
// introduction and field. Nothing fills it; every card shows the same expert.

#include <memory>

#include "views/ImageView.h"
#include "views/Label.h"
#include "views/TableViewCell.h"

class ExperTableViewCell : public platform::TableViewCell {
 public:
  static constexpr double kHeight = 150;

  ExperTableViewCell() : platform::TableViewCell(platform::TableViewCellStyle::standard, "ExperTableViewCell") {}

  // The card as laid out, `width` points wide.
  static std::shared_ptr<ExperTableViewCell> fromLayout(double width);

  std::weak_ptr<platform::ImageView> headImage;
  std::weak_ptr<platform::Label> ExperName;
  std::weak_ptr<platform::Label> age;
  std::weak_ptr<platform::Label> jobName;
  std::weak_ptr<platform::Label> sex;
  std::weak_ptr<platform::Label> jontro;
  std::weak_ptr<platform::Label> jobType;
};
