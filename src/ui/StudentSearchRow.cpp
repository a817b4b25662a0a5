/*
 * Adds the search field, the orange button and the grey band to a view at a given top, and returns
 * handles to the field and the button so the owner can wire the action. threeColumns gives the
 * grid's square tiles; gridTop in the header marks where the grid should start.
 */
#include "ui/StudentSearchRow.h"

#include "controllers/Screen.h"
#include "ui/Palette.h"

StudentSearchRow StudentSearchRow::add(platform::View& view, double top) {
  const double W = platform::Screen::main().width();
  StudentSearchRow row;
  // The field and button split the width with 10 pt margins. At a width of 320, the field spans 10
  // to 210 and the button 220 to 310.
  row.field = std::make_shared<platform::TextField>(platform::Rect{10, top, W - 120, kHeight});
  row.field->setBorderStyle(platform::BorderStyle::roundedRect);
  row.field->setPlaceholder(kPlaceholder);
  view.addSubview(row.field);

  row.button = std::make_shared<platform::Button>(platform::ButtonType::custom, platform::Rect{W - 100, top, 90, kHeight});
  row.button->setBackgroundColor(kBrandOrange);
  row.button->setTitle(" 查看");
  row.button->setImage(platform::Image::named("fangdajing"));
  row.button->setCornerRadius(3);
  row.button->setClipsToBounds(true);
  row.button->setTestId(kButtonTestId);
  view.addSubview(row.button);

  // The band starts 10 pt below the field at top + 40 and ends at top + 50, the same value gridTop
  // returns.
  auto band = std::make_shared<platform::View>(platform::Rect{0, top + kHeight + kBandGap, W, kBandHeight});
  band->setBackgroundColor(kPaleGrey);
  view.addSubview(band);
  return row;
}

platform::CollectionViewFlowLayout StudentSearchRow::threeColumns(double width) {
  // Taking 0.1 off keeps three tiles within the width. At a width of 320, each tile is about
  // 106.57, for a total of 319.7.
  const double side = width / 3 - 0.1;
  platform::CollectionViewFlowLayout layout;
  layout.itemSize = {side, side};
  layout.minimumInteritemSpacing = 0;
  layout.minimumLineSpacing = 0;
  layout.sectionInset = {-1, 0, 0, 0.2};
  return layout;
}
