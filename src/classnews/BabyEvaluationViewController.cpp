#include "classnews/BabyEvaluationViewController.h"

#include "app/AppDelegate.h"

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

model::Text BabyEvaluationViewController::ownClass() const {
  auto delegate = app.lock();
  return delegate && delegate->userInfo ? delegate->userInfo->class_id : std::nullopt;
}
