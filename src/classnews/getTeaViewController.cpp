/*
 * Asks for the teacher list once when the picker opens, hides the HUD when the rows come, then
 * sorts them into pinyin sections in the background before showing them.
 */
#include "classnews/getTeaViewController.h"

#include "app/ScreenRequest.h"

void getTeaViewController::viewDidLoad() {
  const double W = platform::Screen::main().width();
  const double H = platform::Screen::main().height();
  buildPicker("选择老师", {0, 0, W, H - 59});
  requestList();
}

void getTeaViewController::requestList() {
  using Self = getTeaViewController;
  app::request(sharedThis<Self>(), kEndpoint).rows<FriendModel>([](Self& screen, std::vector<FriendModel> rows) {
    app::hideHud();
    // teachers stays empty until the sorting ends, so shownList gives nullptr and listsToConfirm
    // nothing meanwhile.
    sortInBackground<Self>(screen.sharedThis<Self>(), std::move(rows),
                           [](Self& shown, RecipientSections<FriendModel> list) {
                             shown.teachers = std::move(list);
                             shown.tableView->reloadData();
                           });
  });
}
