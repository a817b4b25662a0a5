#pragma once
// A row of the roll-call register: the student's name and "已到" (status "1") or "未到".

#include <memory>
#include <string>

#include "model/TRStduent.h"
#include "views/Label.h"
#include "views/TableViewCell.h"

class TeaParserTableViewCell : public platform::TableViewCell {
 public:
  TeaParserTableViewCell(const std::string& reuseIdentifier, double width);
  std::string className() const override { return "TeaParserTableViewCell"; }

  void setViewWith(const TRStduent& student);

  std::shared_ptr<platform::Label> name;
  std::shared_ptr<platform::Label> statusLabel;
};
