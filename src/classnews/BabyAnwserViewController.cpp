/*
 * Connects the class bar to the student grid. The load starts on the director's first class. Each
 * search, and each class picked from the bar, reloads the grid through requstStudent with the
 * class held in class_id.
 */
#include "classnews/BabyAnwserViewController.h"

#include "app/AppDelegate.h"
#include "app/ClassPickerBar.h"
#include "controllers/Screen.h"
#include "controllers/TabBarController.h"

void BabyAnwserViewController::viewDidLoad() {
  app = AppDelegate::shared();
  auto delegate = app.lock();
  class_id = firstClassId(delegate.get());
  pushView = makeClassBar({0, 0, platform::Screen::main().width(), kClassBarHeight}, delegate.get(),
                          std::static_pointer_cast<PushViewDelegata>(sharedThis<BabyAnwserViewController>()));
  view()->addSubview(pushView);
  creatcollection(kSearchTop);
  requstStudent(class_id);
}

void BabyAnwserViewController::cilck() { requstStudent(class_id); }

// The bar's segment is ignored, and the list always drops down at kClassListTop.
void BabyAnwserViewController::PushOnClick(int, PushView& bar) { offerClasses(bar, app.lock().get(), kClassListTop); }

void BabyAnwserViewController::tableViewDidSeleRoM(int row, PushView& bar) {
  auto picked = chosenClass(bar, row);
  // If chosenClass maps the row to no class, class_id and the grid stay as they were.
  if (!picked) return;
  class_id = picked->class_id;
  requstStudent(class_id);
}
