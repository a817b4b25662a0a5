/*
 * Builds a fixed-height row with one black 15-point label, inset 15 points on each side. The
 * content view owns the label, and name holds it only weakly.
 */
#include "contacts/ClassAddressTableViewCell.h"

ClassAddressTableViewCell::ClassAddressTableViewCell(double width)
    : platform::TableViewCell(platform::TableViewCellStyle::standard, "ClassAddressTableViewCell") {
  setFrame({0, 0, width, kHeight});
  auto label = std::make_shared<platform::Label>(platform::Rect{15, 0, width - 30, kHeight});
  label->setFont(platform::Font::system(15));
  label->setTextColor(platform::Color::black());
  contentView()->addSubview(label);
  name = label;
}
