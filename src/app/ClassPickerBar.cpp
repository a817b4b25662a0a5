/*
 * Builds the director's class bar and reads back its choice. The title and the first class id come
 * from the front of AppDelegate::classArray. offerClasses copies the whole array into the bar's
 * tableArray, and chosenClass reads a row from that copy, so a classArray reloaded after the list
 * opened leaves the choice unchanged.
 */
#include "app/ClassPickerBar.h"

#include <vector>

#include "app/AppDelegate.h"
#include "controllers/Screen.h"

std::shared_ptr<PushView> makeClassBar(platform::Rect frame, const AppDelegate* app,
                                       const std::shared_ptr<PushViewDelegata>& owner) {
  std::string title = "班级";
  // A first class with no class_name gives an empty title, not the default.
  if (app && !app->classArray.empty()) title = app->classArray.front().class_name.value_or("");
  auto bar = std::make_shared<PushView>(frame, std::vector<std::string>{title});
  bar->delegata = owner;
  return bar;
}

model::Text firstClassId(const AppDelegate* app) {
  if (!app || app->classArray.empty()) return std::nullopt;
  return app->classArray.front().class_id;
}

void offerClasses(PushView& bar, const AppDelegate* app, double top) {
  bar.tableArray.clear();
  if (app) {
    for (const auto& row : app->classArray) bar.tableArray.emplace_back(row);
  }
  const auto& screen = platform::Screen::main();
  bar.creatTableView({0, top, screen.width(), screen.height() / 3});
}

std::optional<TRClass> chosenClass(const PushView& bar, int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= bar.tableArray.size()) return std::nullopt;
  const auto* picked = std::get_if<TRClass>(&bar.tableArray[static_cast<std::size_t>(row)]);
  if (!picked) return std::nullopt;
  return *picked;
}
