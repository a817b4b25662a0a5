#include "classnews/TeaPushlingViewController.h"

#include "app/AppDelegate.h"
#include "controllers/Screen.h"
#include "ui/ClassPickerBar.h"
#include "views/ImageView.h"

namespace {

constexpr double kLineHeight = 1;

}  // namespace

double TeaPushlingViewController::creatTop() {
  const double W = platform::Screen::main().width();
  auto delegate = app.lock();
  pushView = ClassPickerBar::make(W, delegate ? delegate->classArray : std::vector<TRClass>{}, class_id);
  pushView->delegata = std::static_pointer_cast<PushViewDelegata>(sharedThis<TeaPushlingViewController>());
  view()->addSubview(pushView);

  auto line = std::make_shared<platform::ImageView>(platform::Rect{0, ClassPickerBar::kHeight, W, kLineHeight});
  line->setBackgroundColor(platform::Color::rgb(240, 240, 240));
  view()->addSubview(line);
  return ClassPickerBar::kHeight + kLineHeight;
}

TRWeb::Params TeaPushlingViewController::listParams() const {
  TRWeb::Params params;
  if (class_id) params["class_id"] = *class_id;
  return params;
}

void TeaPushlingViewController::PushOnClick(int, PushView& bar) {
  auto delegate = app.lock();
  ClassPickerBar::offer(bar, delegate ? delegate->classArray : std::vector<TRClass>{});
}

void TeaPushlingViewController::tableViewDidSeleRoM(int row, PushView& bar) {
  const TRClass* chosen = ClassPickerBar::picked(bar, row);
  if (!chosen) return;
  class_id = chosen->class_id;
  headerRereshing();
}
