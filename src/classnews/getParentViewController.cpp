/*
 * Runs the cross-class student picker. viewDidLoad builds the list and a class bar. requestList
 * shows the chosen class from loaded_, or asks the server for it; the reply is sorted into pinyin
 * sections in the background and stored under the class it was asked for. shownList and
 * listsToConfirm both read loaded_, so ticks made in one class survive a switch to another.
 */
#include "classnews/getParentViewController.h"

#include "app/ClassPickerBar.h"
#include "ui/Palette.h"

void getParentViewController::viewDidLoad() {
  const double W = platform::Screen::main().width();
  const double H = platform::Screen::main().height();
  buildPicker("选择学生", {0, 45, W, H - 154});
  auto delegate = app.lock();
  // class_id is empty when the director has no class, and the request then goes without class_id.
  class_id = firstClassId(delegate.get());
  pushView = makeClassBar({0, 0, W, kClassBarHeight}, delegate.get(),
                          std::static_pointer_cast<PushViewDelegata>(sharedThis<getParentViewController>()));
  view()->addSubview(pushView);

  auto line = std::make_shared<platform::View>(platform::Rect{0, kClassBarHeight, W, 1});
  line->setBackgroundColor(kPaleGrey);
  view()->addSubview(line);

  requestList();
}

void getParentViewController::PushOnClick(int, PushView& bar) { offerClasses(bar, app.lock().get(), kClassListTop); }

void getParentViewController::tableViewDidSeleRoM(int row, PushView& bar) {
  const std::optional<TRClass> picked = chosenClass(bar, row);
  if (!picked) return;
  class_id = picked->class_id;
  requestList();
}

// Returns a pointer into loaded_, or nullptr for a class never loaded.
RecipientSections<TRStduent>* getParentViewController::listOf(const model::Text& classId) {
  for (auto& [id, list] : loaded_) {
    if (id == classId) return &list;
  }
  return nullptr;
}

void getParentViewController::requestList() {
  const auto* shown = listOf(class_id);
  // A class that already has students is shown as it stood; choice_.next() still starts a new
  // step, so a reply still on its way for an earlier choice is dropped.
  if (shown && !shown->indexArray.empty()) {
    choice_.next();
    tableView->reloadData();
    return;
  }
  // Clears choose-all before another class's students arrive.
  bigView->chooseAllBtn->setSelected(false);

  TRWeb::Params params;
  if (class_id) params["class_id"] = *class_id;
  using Self = getParentViewController;
  app::request(sharedThis<Self>(), kEndpoint, std::move(params))
      .replacing(choice_)
      .hidingHud()
      .rowsInBackground<TRStduent, RecipientSections<TRStduent>>(
          sectionsByInitial<TRStduent>, [asked = class_id](Self& screen, RecipientSections<TRStduent> list) {
            // An entry already present but empty, from a failed or empty reply, is overwritten
            // rather than added twice.
            if (auto* known = screen.listOf(asked)) {
              *known = std::move(list);
            } else {
              screen.loaded_.emplace_back(asked, std::move(list));
            }
            screen.tableView->reloadData();
          });
}

RecipientSections<TRStduent>* getParentViewController::shownList() { return listOf(class_id); }

std::vector<const RecipientSections<TRStduent>*> getParentViewController::listsToConfirm() {
  std::vector<const RecipientSections<TRStduent>*> lists;
  // Every loaded class, in the order first shown, including classes not on screen now.
  for (const auto& [id, list] : loaded_) lists.push_back(&list);
  return lists;
}
