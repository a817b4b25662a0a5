/*
 * Runs the recipe list screen. requestList asks for the recipes of the user's kindergarten,
 * optionally for one date, then replaces babyArray with the reply's days and reloads the table.
 * Cells and heights index babyArray by section, each footer is a pale grey band, and selecting a
 * row only deselects it.
 */
#include "classnews/RecipesInformationViewController.h"

#include "app/AppDelegate.h"
#include "classnews/topTableViewCell.h"
#include "controllers/Screen.h"
#include "ui/Palette.h"

void RecipesInformationViewController::shapeTable(platform::TableView& table) {
  table.setBounces(true);
  table.setSeparatorStyle(platform::SeparatorStyle::none);
}

void RecipesInformationViewController::requestList(const std::optional<std::string>& date) {
  auto delegate = app.lock();
  TRWeb::Params params;
  // Without a signed-in user or a kindergarten id the request goes without that parameter. Without
  // a date it goes without recipe_date.
  if (delegate && delegate->userInfo && delegate->userInfo->kindergarten_id) {
    params["kindergarten_id"] = *delegate->userInfo->kindergarten_id;
  }
  if (date) params["recipe_date"] = *date;
  app::request(sharedThis<RecipesInformationViewController>(), kEndpoint, std::move(params))
      .loading("正在查询菜谱信息...")
      .replacing(generation_)
      .rows<BabyLists>([](RecipesInformationViewController& screen, std::vector<BabyLists> days) {
        // The reply replaces the whole list rather than adding to it.
        screen.babyArray = std::move(days);
        if (auto table = screen.tableView.lock()) table->reloadData();
      });
}

std::shared_ptr<platform::TableViewCell> RecipesInformationViewController::cellForRow(platform::TableView& table,
                                                                                      platform::IndexPath path) {
  auto cell = std::dynamic_pointer_cast<topTableViewCell>(table.dequeueReusableCell(topTableViewCell::kIdentifier));
  if (!cell) {
    cell = std::make_shared<topTableViewCell>();
    cell->setSelectionStyle(platform::SelectionStyle::none);
  }
  // A section beyond babyArray gets a cell with no day set, and heightForRow gives it 0.
  if (path.section >= 0 && path.section < static_cast<int>(babyArray.size())) {
    cell->setVirWithBabyList(babyArray[path.section]);
  }
  return cell;
}

std::optional<double> RecipesInformationViewController::heightForRow(platform::TableView&, platform::IndexPath path) {
  if (path.section < 0 || path.section >= static_cast<int>(babyArray.size())) return 0;
  return babyArray[path.section].getHeight();
}

std::shared_ptr<platform::View> RecipesInformationViewController::viewForFooterInSection(platform::TableView&, int) {
  // A new band is made for each footer, as wide as the main screen and kFooterHeight tall.
  auto band = std::make_shared<platform::View>(platform::Rect{0, 0, platform::Screen::main().width(), kFooterHeight});
  band->setBackgroundColor(kPaleGrey);
  return band;
}

void RecipesInformationViewController::didSelectRow(platform::TableView& table, platform::IndexPath path) {
  table.deselectRow(path, true);
}
