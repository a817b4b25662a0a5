#include "classnews/TeaDieryViewController.h"

#include "app/ScreenRequest.h"
#include "classnews/StudentAllViewController.h"

void TeaDieryViewController::viewDidLoad() {
  buildComposer();
  addPickerRow<StudentAllViewController>(0, "选择学生");
  addLine(50);
  addTextAndSend(51);
}

void TeaDieryViewController::viewWillAppear(bool) {
  auto delegate = app.lock();
  if (delegate && delegate->myTabar) delegate->myTabar->tabBar()->setHidden(true);
}

void TeaDieryViewController::onClick() { sendToRecipients("请选择学生"); }
