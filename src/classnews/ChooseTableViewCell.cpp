/*
 * Builds a picker row whose name and tick are made once in the constructor and placed by each
 * layout pass. The tick sits against the right edge, and the name fills what is left.
 */
#include "classnews/ChooseTableViewCell.h"

#include <utility>

namespace {

constexpr double kMargin = 15;
constexpr double kTickSide = 20;
constexpr double kNameFont = 16;

}  // namespace

ChooseTableViewCell::ChooseTableViewCell(std::string reuseIdentifier)
    : platform::TableViewCell(platform::TableViewCellStyle::standard, std::move(reuseIdentifier)),
      name(std::make_shared<platform::Label>()),
      chooseImage(std::make_shared<platform::ImageView>()) {
  setSelectionStyle(platform::SelectionStyle::none);
  name->setFont(platform::Font::system(kNameFont));
  name->setTextColor(platform::Color::black());
  contentView()->addSubview(name);
  contentView()->addSubview(chooseImage);
  // A freshly made row shows the empty box until showChosen(true) is called.
  showChosen(false);
}

void ChooseTableViewCell::showChosen(bool chosen) { chooseImage->setImage(platform::Image::named(chosen ? "dui2" : "dui")); }

void ChooseTableViewCell::layoutSubviews() {
  platform::TableViewCell::layoutSubviews();
  const platform::Rect content = contentView()->bounds();
  // On a 375-point row the tick sits at x 340, 20 points square and centred vertically. The name
  // then spans x 15 to 325, leaving a 15-point gap before the tick.
  const double tickX = content.width() - kMargin - kTickSide;
  chooseImage->setFrame({tickX, (content.height() - kTickSide) / 2, kTickSide, kTickSide});
  name->setFrame({kMargin, 0, tickX - 2 * kMargin, content.height()});
}
