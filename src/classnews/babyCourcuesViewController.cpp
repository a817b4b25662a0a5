#include "classnews/babyCourcuesViewController.h"

#include "app/AppDelegate.h"
#include "controllers/Screen.h"
#include "ui/ClassPickerBar.h"
#include "ui/Palette.h"

double babyCourcuesViewController::creatTop() {
  const double W = platform::Screen::main().width();
  auto delegate = app.lock();
  pushView = ClassPickerBar::make(W, delegate ? delegate->classArray : std::vector<TRClass>{}, class_id);
  pushView->delegata = std::static_pointer_cast<PushViewDelegata>(sharedThis<babyCourcuesViewController>());
  view()->addSubview(pushView);

  auto strip = std::make_shared<platform::View>(platform::Rect{0, kBarHeight, W, kStripHeight});
  strip->setBackgroundColor(kPaleGrey);
  view()->addSubview(strip);
  return kBarHeight + kStripHeight;
}

void babyCourcuesViewController::PushOnClick(int, PushView& bar) {
  auto delegate = app.lock();
  ClassPickerBar::offer(bar, delegate ? delegate->classArray : std::vector<TRClass>{});
}

void babyCourcuesViewController::tableViewDidSeleRoM(int row, PushView& bar) {
  const TRClass* chosen = ClassPickerBar::picked(bar, row);
  if (!chosen) return;
  class_id = chosen->class_id;
  requestIcound(timeView->timeStr());
}
