/*
 * Builds a two-label row of the track. For each report it sizes the address label to its wrapped
 * text and places the time label just below it.
 */
#include "safety/LocationViewCell.h"

#include "ui/TextFrame.h"

LocationViewCell::LocationViewCell(const std::string& reuseIdentifier, double width)
    : platform::TableViewCell(platform::TableViewCellStyle::standard, reuseIdentifier) {
  // Both labels start 12 from the left; subtracting kSideMargins (24) leaves 12 on the right as
  // well.
  const double textWidth = width - kSideMargins;
  location = std::make_shared<platform::Label>(platform::Rect{12, 10, textWidth, 21});
  location->setFont(platform::Font::system(kAddressFontSize));
  location->setNumberOfLines(0);
  contentView()->addSubview(location);
  time = std::make_shared<platform::Label>(platform::Rect{12, 31, textWidth, 20});
  time->setFont(platform::Font::system(14));
  time->setTextColor(platform::Color::lightGray());
  contentView()->addSubview(time);
}

void LocationViewCell::setViewWith(const TRLocation_zq& report) {
  const std::string address = report.Address.value_or("");
  const double textWidth = location->frame().width();
  // Measured against an effectively unbounded height, so a long address wraps to as many lines as
  // it needs. The time then sits 5 below it: a height of 42 puts the time at y 57.
  const double height = TextFrame::textStr(address, kAddressFontSize, {textWidth, 1e9}).height;
  location->setText(address);
  location->setFrame({12, 10, textWidth, height});
  time->setText(report.SysTime.value_or(""));
  time->setFrame({12, 10 + height + 5, textWidth, 20});
}
