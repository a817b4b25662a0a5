#pragma once
// The director's notice composer, "通知": either everybody (the toggle
// "        全部学生、老师", sent as "Notify_fullNotice.do" whoever is chosen) or chosen
// students of any class and chosen teachers (the two pickers, sent together as
// "Notify_addNotice.do", students first, as one list). Without the toggle and with nobody chosen it
// says "请选择学生或者老师", then, with no text, "请输入文字".

#include <memory>
#include <string>

#include "classnews/NoticeComposer.h"
#include "views/Button.h"
#include "views/ImageView.h"

class DieoryViewController : public NoticeComposer {
 public:
  std::string className() const override { return "DieoryViewController"; }

  // Flips the whole-school toggle.
  void chooseAll();
  void onClick() override;

  std::shared_ptr<platform::Button> chooseAllBtn;
  std::shared_ptr<platform::ImageView> chooseAllImage;

 protected:
  void viewDidLoad() override;
};
