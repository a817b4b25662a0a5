/*
 * Builds the fixed-height header row at the given width with selection turned off. Its one
 * orange-titled button is inset 10 points on each side; the content view owns it and `butn` holds
 * it weakly.
 */
#include "classnews/ActivityHeadTableViewCell.h"

#include "ui/Palette.h"

ActivityHeadTableViewCell::ActivityHeadTableViewCell(double width)
    : platform::TableViewCell(platform::TableViewCellStyle::standard, "ActivityHeadTableViewCell") {
  setFrame({0, 0, width, kHeight});
  setSelectionStyle(platform::SelectionStyle::none);
  auto button = std::make_shared<platform::Button>(platform::ButtonType::custom, platform::Rect{10, 7, width - 20, 30});
  button->setTitle("校园活动");
  button->titleLabel()->setFont(platform::Font::system(15));
  button->setTitleColor(kBrandOrange);
  contentView()->addSubview(button);
  butn = button;
}
