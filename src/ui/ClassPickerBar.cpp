/*
 * Makes the class picker as a PushView, fills its drop-down from the classes on a tap, and maps a
 * picked row back to the class the list showed.
 */
#include "ui/ClassPickerBar.h"

#include <variant>

#include "controllers/Screen.h"

namespace {

// The list drops down under the bar (below the status and navigation bars).
constexpr double kListTop = 108;

}  // namespace

std::shared_ptr<PushView> ClassPickerBar::make(double width, const std::vector<TRClass>& classes,
                                               std::optional<std::string>& classId) {
  std::string title = "班级";
  if (!classes.empty()) {
    // A first class without a name gives an empty title, not the default.
    title = classes.front().class_name.value_or("");
    classId = classes.front().class_id;
  }
  return std::make_shared<PushView>(platform::Rect{0, 0, width, kHeight}, std::vector<std::string>{title});
}

void ClassPickerBar::offer(PushView& bar, const std::vector<TRClass>& classes) {
  bar.tableArray.assign(classes.begin(), classes.end());
  const platform::Screen& screen = platform::Screen::main();
  bar.creatTableView({0, kListTop, screen.width(), screen.height() / 3});
}

const TRClass* ClassPickerBar::picked(const PushView& bar, int row) {
  // Rows outside the list, negative ones included, give null, as does a row that holds something
  // other than a class.
  if (row < 0 || row >= static_cast<int>(bar.tableArray.size())) return nullptr;
  return std::get_if<TRClass>(&bar.tableArray[static_cast<std::size_t>(row)]);
}
