/*
 * Stacks the director's attendance header: the class bar, a one-point grey line, then the state
 * key. It returns where the search row starts.
 */
#include "safety/TeaBigSafeViewController.h"

#include "controllers/Screen.h"
#include "safety/StatusTableViewCell.h"
#include "ui/Palette.h"

double TeaBigSafeViewController::creatTop() {
  const double W = platform::Screen::main().width();
  const double barBottom = creatClassBar();
  auto line = std::make_shared<platform::View>(platform::Rect{0, barBottom, W, 1});
  line->setBackgroundColor(kPaleGrey);
  view()->addSubview(line);
  const double keyTop = barBottom + 1;
  view()->addSubview(std::make_shared<StatusTableViewCell>(platform::Rect{0, keyTop, W, StatusTableViewCell::kHeight}));
  // If the bar ends at 50, the line spans 50–51, the key 51–95 and the search row starts at 105.
  return keyTop + StatusTableViewCell::kHeight + kSearchGap;
}
