/*
 * Helpers for the recipient-picker tests. launchAs scripts the class-list reply before signing in,
 * then waits until the app holds as many classes as were sent. The row builders turn names into
 * reply rows with ids numbered from 1. The lookups read the live view tree: tickOf gives a row's
 * tick image, and chooseAllSelected gives the choose-all button's state.
 */
#include "PickerKit.h"

#include <stdexcept>

#include "classnews/ChooseTableViewCell.h"
#include "classnews/chooseAllTableViewCell.h"
#include "views/Button.h"

namespace classnewstest {

void launchAs(apptest::AppHarness& app, const platform::Json& record, const platform::Json& classes) {
  // The reply is scripted before the launch, so the class-list request, sent after the tab shell
  // shows, finds it waiting.
  app.server().reply(apptest::kClassesPath, platform::ScriptedReply::json(apptest::successReply(classes)));
  apptest::launchSignedIn(app, record);
  // The class list arrives after the tab shell shows.
  if (!app.runUntil([&] { return app.app().classArray.size() == classes.size(); })) {
    throw std::logic_error("the class list did not arrive");
  }
}

namespace {

platform::Json rowsOf(const std::vector<std::string>& names, const char* idKey, const char* nameKey,
                      const std::string& prefix) {
  auto rows = platform::Json::array();
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Ids count from 1 and follow the order of `names`: {"甲", "乙"} with prefix "s" give s1 and s2.
    rows.push_back({{idKey, prefix + std::to_string(i + 1)}, {nameKey, names[i]}});
  }
  return rows;
}

}  // namespace

platform::Json studentRows(const std::vector<std::string>& names) {
  return rowsOf(names, "student_id", "student_name", "s");
}

platform::Json teacherRows(const std::vector<std::string>& names) {
  return rowsOf(names, "teacher_id", "teacher_name", "t");
}

bool waitForRows(apptest::AppHarness& app, std::size_t count) {
  return app.runUntil([&] { return app.rows().size() == count; });
}

std::string tickOf(const apptest::AppHarness& app, const std::string& name) {
  auto view = app.find(name);
  while (view && !std::dynamic_pointer_cast<ChooseTableViewCell>(view)) view = view->superview();
  auto cell = std::dynamic_pointer_cast<ChooseTableViewCell>(view);
  if (!cell) throw std::logic_error(name + " is not on a picker's row");
  const auto image = cell->chooseImage->image();
  // A cell with no image reads as the empty string, which matches neither tick name.
  return image ? image->name : "";
}

bool chooseAllSelected(const apptest::AppHarness& app) {
  return app.findAs<platform::Button>(platform::reader::Locator::withText(chooseAllTableViewCell::kChooseAllTitle))
      ->isSelected();
}

}  // namespace classnewstest
