#include "classnews/TeaPushlingViewController.h"

#include <variant>

#include "app/AppDelegate.h"
#include "controllers/Screen.h"
#include "views/ImageView.h"

namespace {

// The bar's list drops down under the bar, a third of the screen high.
constexpr double kListTop = 108;
constexpr double kLineHeight = 1;

}  // namespace

double TeaPushlingViewController::creatTop() {
  const double W = platform::Screen::main().width();
  std::string title = "班级";
  auto delegate = app.lock();
  if (delegate && !delegate->classArray.empty()) {
    const TRClass& first = delegate->classArray.front();
    title = first.class_name.value_or("");
    class_id = first.class_id;
  }
  pushView = std::make_shared<PushView>(platform::Rect{0, 0, W, kBarHeight}, std::vector<std::string>{title});
  pushView->delegata = std::static_pointer_cast<PushViewDelegata>(sharedThis<TeaPushlingViewController>());
  view()->addSubview(pushView);

  auto line = std::make_shared<platform::ImageView>(platform::Rect{0, kBarHeight, W, kLineHeight});
  line->setBackgroundColor(platform::Color::rgb(240, 240, 240));
  view()->addSubview(line);
  return kBarHeight + kLineHeight;
}

TRWeb::Params TeaPushlingViewController::listParams() const {
  TRWeb::Params params;
  if (class_id) params["class_id"] = *class_id;
  return params;
}

void TeaPushlingViewController::PushOnClick(int, PushView& bar) {
  auto delegate = app.lock();
  bar.tableArray.clear();
  if (delegate) {
    for (const auto& row : delegate->classArray) bar.tableArray.emplace_back(row);
  }
  bar.creatTableView({0, kListTop, platform::Screen::main().width(), platform::Screen::main().height() / 3});
}

void TeaPushlingViewController::tableViewDidSeleRoM(int row, PushView& bar) {
  // The row the person chose, as the list showed it; the class list may have been
  // reloaded while the list was open.
  if (row < 0 || row >= static_cast<int>(bar.tableArray.size())) return;
  const auto* chosen = std::get_if<TRClass>(&bar.tableArray[static_cast<std::size_t>(row)]);
  if (!chosen) return;
  class_id = chosen->class_id;
  headerRereshing();
}
