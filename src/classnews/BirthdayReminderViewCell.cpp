/*
 * Builds a reminder row with fixed sample texts. The content view holds the two labels and the
 * notify button, and the cell keeps weak handles to them.
 */
#include "classnews/BirthdayReminderViewCell.h"

#include "ui/Palette.h"

std::shared_ptr<BirthdayReminderViewCell> BirthdayReminderViewCell::fromLayout(double width) {
  auto cell = std::make_shared<BirthdayReminderViewCell>();
  cell->setFrame({0, 0, width, kHeight});

  // Both labels stop 120 points short of the right edge, which leaves room for the 75-point button
  // that starts 90 points in from it. On a 375-point screen the labels end at 255, and the button
  // spans 285 to 360.
  auto person = std::make_shared<platform::Label>(platform::Rect{15, 12, width - 120, 21});
  person->setText("王梓涵 (中一班)");
  person->setFont(platform::Font::system(16));
  cell->contentView()->addSubview(person);
  cell->birthdayPerson = person;

  auto date = std::make_shared<platform::Label>(platform::Rect{15, 36, width - 120, 18});
  date->setText("12月15日 5岁生日");
  date->setTextColor(platform::Color::gray());
  date->setFont(platform::Font::system(13));
  cell->contentView()->addSubview(date);
  cell->birthdayDate = date;

  // Centres the button vertically in the 65-point row: 17 points above, 31 tall, 17 below.
  auto inform = std::make_shared<platform::Button>(platform::ButtonType::custom,
                                                   platform::Rect{width - 90, 17, 75, 31});
  inform->setTitle("通知家长");
  inform->setTitleColor(platform::Color::white());
  inform->setBackgroundColor(kBrandOrange);
  inform->setCornerRadius(4);
  cell->contentView()->addSubview(inform);
  cell->informBnt = inform;
  return cell;
}
