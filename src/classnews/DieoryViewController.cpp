/*
 * Builds the director's notice form as stacked rows under the whole-school toggle, and on a send
 * checks the toggle first and the text second. With the toggle on, the percent-escaped text goes
 * out as a whole-school notice; with it off, the send is handed to sendToRecipients.
 */
#include "classnews/DieoryViewController.h"

#include "app/ScreenRequest.h"
#include "classnews/getParentViewController.h"
#include "classnews/getTeaViewController.h"
#include "controllers/Screen.h"
#include "core/PercentEscape.h"

void DieoryViewController::viewDidLoad() {
  buildComposer();
  const double W = platform::Screen::main().width();
  auto toggle = std::make_shared<platform::Label>(platform::Rect{0, 0, W, kRowHeight});
  toggle->setBackgroundColor(platform::Color::white());
  toggle->setFont(platform::Font::system(17));
  toggle->setText("        全部学生、老师");
  view()->addSubview(toggle);
  // The button has the same rect as the label and is added after it, so it lies on top and takes
  // the taps on the label's row.
  chooseAllBtn = std::make_shared<platform::Button>(platform::ButtonType::custom, platform::Rect{0, 0, W, kRowHeight});
  platform::onTap(*chooseAllBtn, this, "chooseAll:", &DieoryViewController::chooseAll);
  chooseAllImage = std::make_shared<platform::ImageView>(platform::Rect{10, 17, 16, 16});
  chooseAllImage->setImage(platform::Image::named("dui"));
  chooseAllBtn->addSubview(chooseAllImage);
  view()->addSubview(chooseAllBtn);
  // Each row starts one point below the line above it: a line at 50, a row at 51, a line at 101, a
  // row at 102.
  addLine(50);

  addPickerRow<getParentViewController>(51, "选择学生");
  addLine(101);
  addPickerRow<getTeaViewController>(102, "选择老师");
  addLine(152);
  addTextAndSend(153);
}

void DieoryViewController::chooseAll() {
  // The button's selected state is the toggle itself; the image only follows it, "dui2" when on
  // and "dui" when off.
  chooseAllBtn->setSelected(!chooseAllBtn->isSelected());
  chooseAllImage->setImage(platform::Image::named(chooseAllBtn->isSelected() ? "dui2" : "dui"));
}

void DieoryViewController::onClick() {
  if (!chooseAllBtn->isSelected()) {
    sendToRecipients("请选择学生或者老师");
    return;
  }
  if (textMissing()) {
    app::toastOn(*this, kPlaceholder);
    return;
  }
  sendNotice("Notify_fullNotice.do", {{"content", platform::escapeForURL(tf->text())}, {"full_notice", "1"}});
}
