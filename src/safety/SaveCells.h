#pragma once
// The rows of the pick-up and leave record: a pick-up log line, and a leave with its
// dates over its reason.

#include <memory>
#include <string>

#include "views/ImageView.h"
#include "views/Label.h"
#include "views/TableViewCell.h"

class saveTableViewCell : public platform::TableViewCell {
 public:
  static constexpr const char* kIdentifier = "cellId";
  static constexpr double kHeight = 44;

  explicit saveTableViewCell(double width);
  std::string className() const override { return "saveTableViewCell"; }

  std::shared_ptr<platform::Label> record;
  std::shared_ptr<platform::ImageView> img;  // the dot before the line
};

class SavesTableViewCell : public platform::TableViewCell {
 public:
  static constexpr const char* kIdentifier = "cellId1";
  static constexpr double kHeight = 60;

  explicit SavesTableViewCell(double width);
  std::string className() const override { return "SavesTableViewCell"; }

  std::shared_ptr<platform::Label> Time;
  std::shared_ptr<platform::Label> content;
};
