/*
 * Lays out the pickers' bottom bar: a choose-all button with a tick image on the left and an
 * orange, rounded confirm button on the right, both centred vertically on pale grey.
 */
#include "classnews/chooseAllTableViewCell.h"

#include "ui/Palette.h"

namespace {

constexpr double kButtonWidth = 80;
constexpr double kButtonHeight = 30;
constexpr double kMargin = 10;
constexpr double kFont = 15;

}  // namespace

chooseAllTableViewCell::chooseAllTableViewCell(platform::Rect frame)
    : platform::View(frame),
      chooseAllBtn(std::make_shared<platform::Button>(platform::ButtonType::custom)),
      sure(std::make_shared<platform::Button>(platform::ButtonType::custom)) {
  setBackgroundColor(kPaleGrey);
  // Centres the 30-point buttons in the 44-point bar: top = (44 − 30) / 2 = 7.
  const double top = (kHeight - kButtonHeight) / 2;

  chooseAllBtn->setFrame({kMargin, top, kButtonWidth, kButtonHeight});
  chooseAllBtn->setImage(platform::Image::named("dui"));
  chooseAllBtn->setImage(platform::Image::named("dui2"), platform::kControlStateSelected);
  // Keeps the tick image unchanged while disabled or pressed, so only the selected state switches
  // it to "dui2".
  chooseAllBtn->setAdjustsImageWhenDisabled(false);
  chooseAllBtn->setAdjustsImageWhenHighlighted(false);
  chooseAllBtn->setTitle(kChooseAllTitle);
  chooseAllBtn->setTitleColor(platform::Color::black());
  chooseAllBtn->titleLabel()->setFont(platform::Font::system(kFont));
  addSubview(chooseAllBtn);

  // Aligned to the right from the frame's width: in a 320-point bar the confirm button starts at
  // 320 − 10 − 80 = 230.
  sure->setFrame({frame.width() - kMargin - kButtonWidth, top, kButtonWidth, kButtonHeight});
  sure->setBackgroundColor(kBrandOrange);
  sure->setTitle(kSureTitle);
  sure->setTitleColor(platform::Color::white());
  sure->titleLabel()->setFont(platform::Font::system(kFont));
  sure->setCornerRadius(3);
  // Clipping makes the 3-point corner radius cut the orange background at the corners.
  sure->setClipsToBounds(true);
  addSubview(sure);
}
