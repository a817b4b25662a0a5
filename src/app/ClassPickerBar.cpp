#include "app/ClassPickerBar.h"

#include <vector>

#include "app/AppDelegate.h"
#include "controllers/Screen.h"
#include "core/NotificationCenter.h"

namespace {

// A bar made before the director's class list came: when the list comes, the bar takes
// its first class as a choice would, so the screen shows that class instead of staying
// on "班级" with none. Only the first list counts; a later reload leaves the class shown.
class FollowingClassBar : public PushView {
 public:
  using PushView::PushView;

  void classesCame(const platform::Notification& note) {
    const auto* classes = note.value<std::vector<TRClass>>(AppDelegate::kClassesKey);
    if (!classes || classes->empty()) return;
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    tableArray.assign(classes->begin(), classes->end());
    choose(0);
  }
};

}  // namespace

std::shared_ptr<PushView> makeClassBar(platform::Rect frame, const AppDelegate* app,
                                       const std::shared_ptr<PushViewDelegata>& owner) {
  if (app && !app->classArray.empty()) {
    const std::string title = app->classArray.front().class_name.value_or("");
    auto bar = std::make_shared<PushView>(frame, std::vector<std::string>{title});
    bar->delegata = owner;
    return bar;
  }
  auto bar = std::make_shared<FollowingClassBar>(frame, std::vector<std::string>{"班级"});
  bar->delegata = owner;
  platform::NotificationCenter::defaultCenter().addObserver(bar, &FollowingClassBar::classesCame,
                                                            AppDelegate::kClassesChangedNotification, app);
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
