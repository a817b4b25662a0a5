/*
 * Builds the teacher's student picker and loads it once. Each reply's students are filed into
 * pinyin sections away from the user-interface thread and then become the shown list.
 */
#include "classnews/StudentAllViewController.h"

#include "app/ScreenRequest.h"

void StudentAllViewController::viewDidLoad() {
  const double W = platform::Screen::main().width();
  const double H = platform::Screen::main().height();
  // The table ends at H−59 and the bottom bar starts at H−108, so buildPicker gives the table a
  // 49-point bottom inset.
  buildPicker("选择学生", {0, 0, W, H - 59});
  tableView->setBounces(false);
  requestList();
}

void StudentAllViewController::requestList() {
  TRWeb::Params params;
  auto delegate = app.lock();
  // class_id is sent only when the session names a class.
  if (delegate && delegate->userInfo && delegate->userInfo->class_id) params["class_id"] = *delegate->userInfo->class_id;
  using Self = StudentAllViewController;
  app::request(sharedThis<Self>(), kEndpoint, std::move(params))
      .rows<TRStduent>([](Self& screen, std::vector<TRStduent> rows) {
        // The HUD is hidden before sorting starts.
        app::hideHud();
        sortInBackground<Self>(screen.sharedThis<Self>(), std::move(rows),
                               [](Self& shown, RecipientSections<TRStduent> list) {
                                 shown.students = std::move(list);
                                 shown.tableView->reloadData();
                               });
      });
}
