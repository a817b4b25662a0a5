#include "classnews/TeaDieryViewController.h"

#include "app/ScreenRequest.h"
#include "classnews/StudentAllViewController.h"
#include "core/PercentEscape.h"

void TeaDieryViewController::viewDidLoad() {
  buildComposer();
  std::weak_ptr<TeaDieryViewController> weak = sharedThis<TeaDieryViewController>();
  labelCount = addPickerRow(0, pickerRowText("选择学生", 0), [weak] {
    if (auto screen = weak.lock()) screen->push();
  });
  addLine(50);
  addTextAndSend(51);
}

void TeaDieryViewController::viewWillAppear(bool) {
  auto delegate = app.lock();
  if (delegate && delegate->myTabar) delegate->myTabar->tabBar()->setHidden(true);
}

void TeaDieryViewController::push() {
  using Self = TeaDieryViewController;
  openPicker<StudentAllViewController>(*this, &Self::sendee_id, &Self::sendee_name, &Self::role_type, &Self::labelCount,
                                       "选择学生");
}

void TeaDieryViewController::onClick() {
  if (sendee_id.empty()) {
    app::toastOn(*this, "请选择学生");
    return;
  }
  if (textMissing()) {
    app::toastOn(*this, kPlaceholder);
    return;
  }
  sendNotice("Notify_addNotice.do", {{"content", platform::escapeForURL(tf->text())},
                                     {"sendee_id", platform::escapeForURL(sendee_id)},
                                     {"sendee_name", platform::escapeForURL(sendee_name)},
                                     {"role_type", role_type}});
}
