#pragma once
// The name search above the student grids: a field "请输入姓名" and an orange " 查看"
// button side by side, a grey band under them, and the grid's three square tiles a row.

#include <memory>

#include "views/Button.h"
#include "views/CollectionView.h"
#include "views/TextField.h"

struct StudentSearchRow {
  static constexpr const char* kPlaceholder = "请输入姓名";
  // The button's stable id, as the driver and the console name it.
  static constexpr const char* kButtonTestId = "search";
  static constexpr double kHeight = 30;
  static constexpr double kBandGap = 10;  // from the field's bottom to the band
  static constexpr double kBandHeight = 10;

  // Adds the row at `top` of `view`, across the screen, with the band under it; the
  // owner gives the button its action.
  static StudentSearchRow add(platform::View& view, double top);

  // The bottom edge of the band under a row at `top`: where the grid starts.
  static constexpr double gridTop(double top) { return top + kHeight + kBandGap + kBandHeight; }

  // Square tiles, three to a row of `width`, without gaps.
  static platform::CollectionViewFlowLayout threeColumns(double width);

  std::shared_ptr<platform::TextField> field;
  std::shared_ptr<platform::Button> button;
};
