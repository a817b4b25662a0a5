#pragma once
// "通知": one received notice, its title and time above its text. Sends nothing.

#include <memory>
#include <string>

#include "classnews/NewsModel.h"
#include "classnews/NoticeCells.h"
#include "controllers/ViewController.h"
#include "views/TextView.h"

class MoreInfoViewController : public platform::ViewController {
 public:
  static constexpr double kHeaderHeight = 70;

  std::string className() const override { return "MoreInfoViewController"; }

  // The notice shown; set by the inbox before the push.
  NewsModel t;

  std::shared_ptr<NotiTableViewCell> header;
  std::shared_ptr<platform::TextView> textView;

 protected:
  void viewDidLoad() override;
};
