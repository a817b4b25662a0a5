/*
 * Builds the birthday header in code, with two labels holding fixed sample text. The content view
 * holds the labels, and the cell keeps weak handles to them.
 */
#include "classnews/BirthdayHeadtableViewCell.h"

#include "ui/Palette.h"

std::shared_ptr<BirthdayHeadtableViewCell> BirthdayHeadtableViewCell::fromLayout(double width) {
  auto cell = std::make_shared<BirthdayHeadtableViewCell>();
  cell->setFrame({0, 0, width, kHeight});
  cell->setBackgroundColor(platform::Color::white());

  // Both labels run the width less 15 points on each side. The day sits at y 8, and the count sits
  // under it at y 30 in a smaller grey font.
  auto time = std::make_shared<platform::Label>(platform::Rect{15, 8, width - 30, 20});
  time->setText("今天 12月12日");
  time->setTextColor(kBrandOrange);
  time->setFont(platform::Font::system(15));
  cell->contentView()->addSubview(time);
  cell->birthdayTime = time;

  auto child = std::make_shared<platform::Label>(platform::Rect{15, 30, width - 30, 18});
  child->setText("本周有3位小朋友过生日");
  child->setTextColor(platform::Color::gray());
  child->setFont(platform::Font::system(13));
  cell->contentView()->addSubview(child);
  cell->BirthdayChild = child;
  return cell;
}
