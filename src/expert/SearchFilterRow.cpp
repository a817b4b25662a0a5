/*
 * Lays out a 30-point-high row 10 points from the top. The row has a bordered search box holding a
 * text field and a search button, with the filter button to its right. The function returns the
 * three controls so the caller can wire them.
 */
#include "expert/SearchFilterRow.h"

#include "ui/Palette.h"
#include "views/Image.h"

SearchFilterRow addSearchFilterRow(platform::View& page, double width) {
  SearchFilterRow row;
  // On a 375-point page the box spans x 10 to 285, the button 295 to 365, and a 10-point gap
  // separates them.
  auto box = std::make_shared<platform::View>(platform::Rect{10, 10, width - 100, 30});
  box->setBorderWidth(1);
  box->setBorderColor(platform::Color::rgb(237, 237, 237));
  box->setCornerRadius(5);
  // Clipping makes the 5-point rounded corners apply to the field and the button inside.
  box->setClipsToBounds(true);
  page.addSubview(box);
  // In box coordinates the button ends at width − 100, flush with the box's right edge.
  row.search = std::make_shared<platform::Button>(platform::ButtonType::custom, platform::Rect{width - 125, 2, 25, 25});
  row.search->setBackgroundImage(platform::Image::named("sousuo"));
  row.search->setTestId("sousuo");
  box->addSubview(row.search);
  // The field ends at 8 + (width − 133) = width − 125, exactly where the search button begins.
  row.field = std::make_shared<platform::TextField>(platform::Rect{8, 0, width - 133, 30});
  row.field->setPlaceholder("reacher");
  box->addSubview(row.field);

  row.filter = std::make_shared<platform::Button>(platform::ButtonType::custom, platform::Rect{width - 80, 10, 70, 30});
  row.filter->setBackgroundColor(kBrandOrange);
  row.filter->setTitle("筛选");
  row.filter->setCornerRadius(3);
  row.filter->setClipsToBounds(true);
  page.addSubview(row.filter);
  return row;
}
