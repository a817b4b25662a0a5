/*
 * Sets a class picker bar and a pale strip above the course schedule, and asks the schedule again
 * for the wheel's day whenever a class is picked from the bar.
 */
#include "classnews/babyCourcuesViewController.h"

#include "app/AppDelegate.h"
#include "app/ClassPickerBar.h"
#include "controllers/Screen.h"
#include "ui/Palette.h"

double babyCourcuesViewController::creatTop() {
  const double W = platform::Screen::main().width();
  auto delegate = app.lock();
  // class_id stays empty when the director has no class, and requestedClass then reports none.
  if (auto first = firstClassId(delegate.get())) class_id = first;
  pushView = makeClassBar({0, 0, W, kClassBarHeight}, delegate.get(),
                          std::static_pointer_cast<PushViewDelegata>(sharedThis<babyCourcuesViewController>()));
  view()->addSubview(pushView);

  auto strip = std::make_shared<platform::View>(platform::Rect{0, kClassBarHeight, W, kStripHeight});
  strip->setBackgroundColor(kPaleGrey);
  view()->addSubview(strip);
  // The schedule starts below the bar and the 15-point strip.
  return kClassBarHeight + kStripHeight;
}

void babyCourcuesViewController::PushOnClick(int, PushView& bar) {
  offerClasses(bar, app.lock().get(), kClassListTop);
}

void babyCourcuesViewController::tableViewDidSeleRoM(int row, PushView& bar) {
  const std::optional<TRClass> chosen = chosenClass(bar, row);
  if (!chosen) return;
  class_id = chosen->class_id;
  // Asks for the day now on the date panel's wheel, so the new class is shown for that same day.
  requestList(timeView->timeStr());
}
