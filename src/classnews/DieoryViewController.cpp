#include "classnews/DieoryViewController.h"

#include "app/ScreenRequest.h"
#include "classnews/getParentViewController.h"
#include "classnews/getTeaViewController.h"
#include "controllers/Screen.h"
#include "core/PercentEscape.h"

namespace {

// "a,b" when both are given, else the one that is.
std::string joined(const std::string& students, const std::string& teachers) {
  if (students.empty()) return teachers;
  if (teachers.empty()) return students;
  return students + "," + teachers;
}

}  // namespace

void DieoryViewController::viewDidLoad() {
  buildComposer();
  const double W = platform::Screen::main().width();
  auto toggle = std::make_shared<platform::Label>(platform::Rect{0, 0, W, kRowHeight});
  toggle->setBackgroundColor(platform::Color::white());
  toggle->setFont(platform::Font::system(17));
  toggle->setText("        全部学生、老师");
  view()->addSubview(toggle);
  chooseAllBtn = std::make_shared<platform::Button>(platform::ButtonType::custom, platform::Rect{0, 0, W, kRowHeight});
  platform::onTap(*chooseAllBtn, this, "chooseAll:", &DieoryViewController::chooseAll);
  chooseAllImage = std::make_shared<platform::ImageView>(platform::Rect{10, 17, 16, 16});
  chooseAllImage->setImage(platform::Image::named("dui"));
  chooseAllBtn->addSubview(chooseAllImage);
  view()->addSubview(chooseAllBtn);
  addLine(50);

  std::weak_ptr<DieoryViewController> weak = sharedThis<DieoryViewController>();
  labelCount = addPickerRow(51, pickerRowText("选择学生", 0), [weak] {
    if (auto screen = weak.lock()) screen->push();
  });
  addLine(101);
  labelCount1 = addPickerRow(102, pickerRowText("选择老师", 0), [weak] {
    if (auto screen = weak.lock()) screen->push1();
  });
  addLine(152);
  addTextAndSend(153);
}

void DieoryViewController::viewWillAppear(bool) {
  auto delegate = app.lock();
  if (delegate && delegate->myTabar) delegate->myTabar->tabBar()->setHidden(true);
}

void DieoryViewController::chooseAll() {
  chooseAllBtn->setSelected(!chooseAllBtn->isSelected());
  chooseAllImage->setImage(platform::Image::named(chooseAllBtn->isSelected() ? "dui2" : "dui"));
}

void DieoryViewController::push() {
  using Self = DieoryViewController;
  openPicker<getParentViewController>(*this, &Self::sendee_id, &Self::sendee_name, &Self::role_type, &Self::labelCount,
                                      "选择学生");
}

void DieoryViewController::push1() {
  using Self = DieoryViewController;
  openPicker<getTeaViewController>(*this, &Self::sendee_id1, &Self::sendee_name1, &Self::role_type1,
                                   &Self::labelCount1, "选择老师");
}

void DieoryViewController::onClick() {
  if (chooseAllBtn->isSelected()) {
    if (textMissing()) {
      app::toastOn(*this, kPlaceholder);
      return;
    }
    sendNotice("Notify_fullNotice.do", {{"content", platform::escapeForURL(tf->text())}, {"full_notice", "1"}});
    return;
  }
  if (sendee_id.empty() && sendee_id1.empty()) {
    app::toastOn(*this, "请选择学生或者老师");
    return;
  }
  if (textMissing()) {
    app::toastOn(*this, kPlaceholder);
    return;
  }
  sendNotice("Notify_addNotice.do", {{"content", platform::escapeForURL(tf->text())},
                                     {"sendee_id", platform::escapeForURL(joined(sendee_id, sendee_id1))},
                                     {"sendee_name", platform::escapeForURL(joined(sendee_name, sendee_name1))},
                                     {"role_type", joined(role_type, role_type1)}});
}
