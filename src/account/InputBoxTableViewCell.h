#pragma once
// The sign-in screen's input box: the phone field (tag 0) over the password field
// (tag 1), each with an icon that lights up while it is being edited, a button that
// opens the saved accounts beside the phone and one that shows or hides the password
// beside the password. A table cell used as a plain view; the screen wires the two
// buttons to its own actions.

#include <memory>

#include "views/Button.h"
#include "views/ImageView.h"
#include "views/TableViewCell.h"
#include "views/TextField.h"

class InputBoxTableViewCell : public platform::TableViewCell {
 public:
  static constexpr int kPhoneTag = 0;
  static constexpr int kPasswordTag = 1;
  static constexpr double kHeight = 100;

  InputBoxTableViewCell();

  void layoutSubviews() override;

  // The box's parts; the box's content view holds them.
  std::shared_ptr<platform::TextField> UserName;
  std::shared_ptr<platform::TextField> PassWord;
  std::shared_ptr<platform::Button> choose;
  std::shared_ptr<platform::Button> LookPassBtn;
  std::shared_ptr<platform::ImageView> changImage;
  std::shared_ptr<platform::ImageView> changImageHead;

 private:
  class FieldEvents;
  std::shared_ptr<FieldEvents> fieldEvents_;  // the fields hold it weakly
  std::shared_ptr<platform::View> divider_;
};
