/*
 * The director's roll-call register. Each page gets a class bar whose tag is the page index, and
 * that tag routes a pick back to the page's class and its reload.
 */
#include "safety/ParserTeaViewController.h"

#include "app/AppDelegate.h"
#include "controllers/Screen.h"
#include "app/ClassPickerBar.h"

double ParserTeaViewController::creatPageTop(int page) {
  const double W = platform::Screen::main().width();
  auto delegate = app.lock();
  auto bar = makeClassBar({page * W, 0, W, kClassBarHeight}, delegate.get(),
                          std::static_pointer_cast<PushViewDelegata>(sharedThis<ParserTeaViewController>()));
  bar->setTag(page);
  pages->scr->addSubview(bar);
  (page == kArrivalPage ? pushView : pushView1) = bar;
  (page == kArrivalPage ? class_id : class_id1) = firstClassId(delegate.get());
  return kClassBarHeight;
}

void ParserTeaViewController::PushOnClick(int, PushView& bar) { offerClasses(bar, app.lock().get(), kListTop); }

void ParserTeaViewController::tableViewDidSeleRoM(int row, PushView& bar) {
  auto picked = chosenClass(bar, row);
  if (!picked) return;
  // Any tag other than the arrival page's is taken as the departure page.
  const int page = bar.tag() == kArrivalPage ? kArrivalPage : kDeparturePage;
  (page == kArrivalPage ? class_id : class_id1) = picked->class_id;
  requestPage(page, confirmedDate());
}
