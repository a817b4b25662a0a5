#include "classnews/BabyAnwserViewController.h"

#include "app/AppDelegate.h"
#include "controllers/Screen.h"
#include "controllers/TabBarController.h"

void BabyAnwserViewController::viewDidLoad() {
  app = AppDelegate::shared();
  auto delegate = app.lock();
  std::string title = "班级";
  if (delegate && !delegate->classArray.empty()) {
    title = delegate->classArray.front().class_name.value_or("");
    class_id = delegate->classArray.front().class_id;
  }
  pushView = std::make_shared<PushView>(platform::Rect{0, 0, platform::Screen::main().width(), kBarHeight},
                                        std::vector<std::string>{title});
  pushView->delegata = std::static_pointer_cast<PushViewDelegata>(sharedThis<BabyAnwserViewController>());
  view()->addSubview(pushView);
  creatcollection(kSearchTop);
  requstStudent(class_id);
}

void BabyAnwserViewController::viewWillAppear(bool) {
  if (auto tabs = tabBarController()) tabs->tabBar()->setHidden(true);
}

void BabyAnwserViewController::cilck() { requstStudent(class_id); }

void BabyAnwserViewController::PushOnClick(int, PushView& bar) {
  bar.tableArray.clear();
  if (auto delegate = app.lock()) {
    for (const auto& row : delegate->classArray) bar.tableArray.emplace_back(row);
  }
  const auto& screen = platform::Screen::main();
  bar.creatTableView({0, kListTop, screen.width(), screen.height() / 3});
}

void BabyAnwserViewController::tableViewDidSeleRoM(int row, PushView&) {
  auto delegate = app.lock();
  if (!delegate || row < 0 || static_cast<std::size_t>(row) >= delegate->classArray.size()) return;
  class_id = delegate->classArray[static_cast<std::size_t>(row)].class_id;
  requstStudent(class_id);
}
