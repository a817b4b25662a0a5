#pragma once
// A titled value row of the profile: the title on the left and the value in a
// right-aligned field that takes no touches. A row that opens another screen carries
// the arrow "youbian", which narrows the value by 20 points.

#include <memory>
#include <string>

#include "views/ImageView.h"
#include "views/Label.h"
#include "views/TableViewCell.h"
#include "views/TextField.h"

class TextTableViewCell_zq : public platform::TableViewCell {
 public:
  TextTableViewCell_zq(platform::TableViewCellStyle style, std::string reuseIdentifier);

  std::string className() const override { return "TextTableViewCell_zq"; }

  void initUI();
  // Adds the arrow (once).
  void creatJiantou();
  // A reused row starts without the arrow.
  void prepareForReuse() override;

  std::shared_ptr<platform::Label> labelTitle;
  std::shared_ptr<platform::TextField> tf;
  // None until creatJiantou.
  std::shared_ptr<platform::ImageView> jiantou;
};
