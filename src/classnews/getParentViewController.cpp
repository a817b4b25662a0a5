#include "classnews/getParentViewController.h"

#include "ui/Palette.h"

void getParentViewController::viewDidLoad() {
  const double W = platform::Screen::main().width();
  const double H = platform::Screen::main().height();
  buildPicker("选择学生", {0, 45, W, H - 154});
  if (auto delegate = app.lock()) classes_ = delegate->classArray;

  std::string title = "班级";
  if (!classes_.empty()) {
    title = classes_.front().class_name.value_or("");
    class_id = classes_.front().class_id;
  }
  pushView = std::make_shared<PushView>(platform::Rect{0, 0, W, 44}, std::vector<std::string>{title});
  pushView->delegata = std::static_pointer_cast<PushViewDelegata>(sharedThis<getParentViewController>());
  view()->addSubview(pushView);

  auto line = std::make_shared<platform::View>(platform::Rect{0, 44, W, 1});
  line->setBackgroundColor(kPaleGrey);
  view()->addSubview(line);

  requestList(0);
}

void getParentViewController::viewWillAppear(bool) { setTabBarHidden(true); }

void getParentViewController::viewWillDisappear(bool) { setTabBarHidden(false); }

void getParentViewController::PushOnClick(int, PushView& bar) {
  bar.tableArray.assign(classes_.begin(), classes_.end());
  const double W = platform::Screen::main().width();
  const double H = platform::Screen::main().height();
  bar.creatTableView({0, 108, W, H / 3});
}

void getParentViewController::tableViewDidSeleRoM(int row, PushView&) {
  if (row < 0 || row >= static_cast<int>(classes_.size())) return;
  class_id = classes_[static_cast<std::size_t>(row)].class_id;
  requestList(row);
}

bool getParentViewController::isLoaded(int index) const {
  const auto found = allStudentArray.find(index);
  return found != allStudentArray.end() && !found->second.indexArray.empty();
}

void getParentViewController::requestList(int index) {
  tag = index;
  const auto token = choice_.next();
  if (isLoaded(index)) {
    tableView->reloadData();
    return;
  }
  bigView->chooseAllBtn->setSelected(false);

  TRWeb::Params params;
  if (class_id) params["class_id"] = *class_id;
  using Self = getParentViewController;
  app::request(sharedThis<Self>(), kEndpoint, std::move(params))
      .onFailure([token](Self& screen, const std::string& message) {
        if (screen.choice_.isCurrent(token)) app::toastOn(screen, app::refusalText(message));
      })
      .onTransportError([token](Self& screen) {
        if (screen.choice_.isCurrent(token)) app::toastOn(screen, app::kConnectionTimeout);
      })
      .rows<TRStduent>([index, token](Self& screen, std::vector<TRStduent> rows) {
        app::hideHud();
        if (!screen.choice_.isCurrent(token)) return;
        sortInBackground<Self>(screen.sharedThis<Self>(), std::move(rows),
                               [index, token](Self& shown, RecipientSections<TRStduent> list) {
                                 if (!shown.choice_.isCurrent(token)) return;
                                 shown.allStudentArray[index] = std::move(list);
                                 shown.tableView->reloadData();
                               });
      });
}

RecipientSections<TRStduent>* getParentViewController::shownList() {
  const auto found = allStudentArray.find(tag);
  return found == allStudentArray.end() ? nullptr : &found->second;
}

std::vector<const RecipientSections<TRStduent>*> getParentViewController::listsToConfirm() {
  std::vector<const RecipientSections<TRStduent>*> lists;
  for (const auto& [index, list] : allStudentArray) lists.push_back(&list);
  return lists;
}
