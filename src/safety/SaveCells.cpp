/*
 * Lays out the two row views of the pick-up record from the table width they are given: a dot
 * beside one log line, and a leave row with its dates over its reason.
 */
#include "safety/SaveCells.h"

#include "ui/Palette.h"

saveTableViewCell::saveTableViewCell(double width)
    : platform::TableViewCell(platform::TableViewCellStyle::standard, kIdentifier) {
  // (44 - 8) / 2 = 18 centres the 8-point dot, and radius 4 makes it round.
  img = std::make_shared<platform::ImageView>(platform::Rect{15, (kHeight - 8) / 2, 8, 8});
  img->setBackgroundColor(kBrandOrange);
  img->setCornerRadius(4);
  contentView()->addSubview(img);
  record = std::make_shared<platform::Label>(platform::Rect{33, 0, width - 48, kHeight});
  record->setFont(platform::Font::system(14));
  contentView()->addSubview(record);
}

SavesTableViewCell::SavesTableViewCell(double width)
    : platform::TableViewCell(platform::TableViewCellStyle::standard, kIdentifier) {
  Time = std::make_shared<platform::Label>(platform::Rect{15, 8, width - 30, 20});
  Time->setFont(platform::Font::system(14));
  contentView()->addSubview(Time);
  content = std::make_shared<platform::Label>(platform::Rect{15, 32, width - 30, 20});
  content->setFont(platform::Font::system(13));
  content->setTextColor(platform::Color::gray());
  contentView()->addSubview(content);
}
