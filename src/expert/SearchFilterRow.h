#pragma once
// The row over a content screen's video list: a search box (the field and its "sousuo"
// button) and the orange "筛选" button that opens the tag filter. The screen wires the two
// buttons; the row only lays them out on `page`.

#include <memory>

#include "views/Button.h"
#include "views/TextField.h"
#include "views/View.h"

struct SearchFilterRow {
  std::shared_ptr<platform::TextField> field;
  std::shared_ptr<platform::Button> search;
  std::shared_ptr<platform::Button> filter;
};

SearchFilterRow addSearchFilterRow(platform::View& page, double width);
