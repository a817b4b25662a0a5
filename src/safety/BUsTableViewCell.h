#pragma once
// A row of the bus details page: the bus's number, its plate and its device id.

#include <memory>
#include <string>

#include "views/Label.h"
#include "views/TableViewCell.h"

class BUsTableViewCell : public platform::TableViewCell {
 public:
  BUsTableViewCell(const std::string& reuseIdentifier, double width);
  std::string className() const override { return "BUsTableViewCell"; }

  std::shared_ptr<platform::Label> busName;
  std::shared_ptr<platform::Label> busCard;
  std::shared_ptr<platform::Label> busNum;
};
