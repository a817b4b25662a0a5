#pragma once
// What the recipient-picker tests share: a launch as teacher or director, a picker
// pushed on the class tab's stack with its choices recorded, reply rows, and the tick
// a person sees on a row.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "AppHarness.h"
#include "LaunchRoads.h"
#include "SampleReplies.h"
#include "classnews/RecipientSections.h"
#include "controllers/NavigationController.h"
#include "shell/TabBarController.h"

namespace classnewstest {

// One call of a picker's `data`.
struct Choice {
  std::string ids;
  std::string names;
  std::string roleTypes;
  int count = 0;
  bool operator==(const Choice&) const = default;
};

// Signs in as `record` at launch, with `classes` as the director's class list.
void launchAs(apptest::AppHarness& app, const platform::Json& record,
              const platform::Json& classes = platform::Json::array());

// Pushes `picker` on the class tab's stack with a `data` that records into `choices`
// (none: `data` stays unset), and waits until it shows.
template <class Picker>
std::shared_ptr<Picker> pushPicker(apptest::AppHarness& app, std::shared_ptr<std::vector<Choice>> choices) {
  auto picker = std::make_shared<Picker>();
  if (choices) {
    picker->data = [choices](const RecipientChoice& choice) {
      choices->push_back({choice.ids, choice.names, choice.roleTypes, choice.count});
    };
  }
  TabBarController::of(app.app())->nav1->pushViewController(picker, false);
  app.settle();
  return picker;
}

// Rows of a student list reply: one per name, with the id "s" and the position.
platform::Json studentRows(const std::vector<std::string>& names);
// Rows of a teacher list reply: one per name, with the id "t" and the position.
platform::Json teacherRows(const std::vector<std::string>& names);

// Runs the loop until the front-most list shows `count` rows (the sections arrive
// from the background queue); false on time-out.
[[nodiscard]] bool waitForRows(apptest::AppHarness& app, std::size_t count);

// The tick a person sees on the row showing `name`: "dui2" chosen, "dui" not.
std::string tickOf(const apptest::AppHarness& app, const std::string& name);

// The selected state of the choose-all button.
bool chooseAllSelected(const apptest::AppHarness& app);

}  // namespace classnewstest
