/*
 * Puts a class picker bar and a thin grey line above the album feed, asks for the album of the
 * class held in class_id, and changes class when a row of the bar's list is picked.
 */
#include "classnews/TeaPushlingViewController.h"

#include "app/AppDelegate.h"
#include "app/ClassPickerBar.h"
#include "controllers/Screen.h"
#include "views/ImageView.h"

namespace {

constexpr double kLineHeight = 1;

}  // namespace

double TeaPushlingViewController::creatTop() {
  const double W = platform::Screen::main().width();
  auto delegate = app.lock();
  // class_id is only overwritten when the director has a class; otherwise it stays empty and
  // listParams sends no class_id at all.
  if (auto first = firstClassId(delegate.get())) class_id = first;
  pushView = makeClassBar({0, 0, W, kClassBarHeight}, delegate.get(),
                          std::static_pointer_cast<PushViewDelegata>(sharedThis<TeaPushlingViewController>()));
  view()->addSubview(pushView);

  auto line = std::make_shared<platform::ImageView>(platform::Rect{0, kClassBarHeight, W, kLineHeight});
  line->setBackgroundColor(platform::Color::rgb(240, 240, 240));
  view()->addSubview(line);
  // The feed starts below both the bar and the line, so the height returned is their sum.
  return kClassBarHeight + kLineHeight;
}

TRWeb::Params TeaPushlingViewController::listParams() const {
  TRWeb::Params params;
  if (class_id) params["class_id"] = *class_id;
  return params;
}

void TeaPushlingViewController::PushOnClick(int, PushView& bar) {
  offerClasses(bar, app.lock().get(), kClassListTop);
}

void TeaPushlingViewController::tableViewDidSeleRoM(int row, PushView& bar) {
  const std::optional<TRClass> chosen = chosenClass(bar, row);
  // A row that yields no class leaves the shown class and its rows as they are.
  if (!chosen) return;
  class_id = chosen->class_id;
  // Reloads the feed with the new class_id in listParams.
  headerRereshing();
}
