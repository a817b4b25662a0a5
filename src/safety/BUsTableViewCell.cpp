/*
 * Builds a bus details row: the bus number across the top at 16 points, then the plate and the
 * device id side by side in grey at 13 points.
 */
#include "safety/BUsTableViewCell.h"

BUsTableViewCell::BUsTableViewCell(const std::string& reuseIdentifier, double width)
    : platform::TableViewCell(platform::TableViewCellStyle::standard, reuseIdentifier) {
  // The plate and device id each take half of the width left after two 15-point margins; at a
  // 375-point width each is 172.5 points wide and the device id starts at x 187.5.
  const double half = (width - 30) / 2;
  busName = std::make_shared<platform::Label>(platform::Rect{15, 8, width - 30, 22});
  busName->setFont(platform::Font::system(16));
  contentView()->addSubview(busName);
  busCard = std::make_shared<platform::Label>(platform::Rect{15, 32, half, 20});
  busCard->setFont(platform::Font::system(13));
  busCard->setTextColor(platform::Color::gray());
  contentView()->addSubview(busCard);
  busNum = std::make_shared<platform::Label>(platform::Rect{15 + half, 32, half, 20});
  busNum->setFont(platform::Font::system(13));
  busNum->setTextColor(platform::Color::gray());
  contentView()->addSubview(busNum);
}
