/*
 * Puts the class bar on a director's grid and keeps class_id in step with it. The bar starts on
 * the director's first class, and a pick from its list sets class_id and reloads that class's
 * students.
 */
#include "safety/DirectorStatusGrid.h"

#include "app/AppDelegate.h"
#include "controllers/Screen.h"
#include "app/ClassPickerBar.h"

double DirectorStatusGrid::creatClassBar() {
  auto delegate = app.lock();
  class_id = firstClassId(delegate.get());
  pushView = makeClassBar({0, 0, platform::Screen::main().width(), kClassBarHeight}, delegate.get(),
                          std::static_pointer_cast<PushViewDelegata>(sharedThis<DirectorStatusGrid>()));
  view()->addSubview(pushView);
  return kClassBarHeight;
}

void DirectorStatusGrid::PushOnClick(int, PushView& bar) { offerClasses(bar, app.lock().get(), kClassListTop); }

void DirectorStatusGrid::tableViewDidSeleRoM(int row, PushView& bar) {
  auto picked = chosenClass(bar, row);
  // When chosenClass gives no class for the row, the shown class is left as it was.
  if (!picked) return;
  class_id = picked->class_id;
  requstStudent(class_id);
}
