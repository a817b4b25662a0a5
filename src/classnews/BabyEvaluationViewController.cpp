#include "classnews/BabyEvaluationViewController.h"

#include "app/ScreenRequest.h"

void BabyEvaluationViewController::viewDidLoad() {
  creatcollection(kSearchTop);
  requstStudent(ownClass());
}

// The look is shown twice over (here and by the load); there is one HUD, so a person
// sees it once.
void BabyEvaluationViewController::cilck() {
  app::loadingOn(*this, "正在查询...");
  requstStudent(ownClass());
}
