#pragma once
// The under-construction placeholder: the logo over the middle of the screen and
// "建设中..." under it, titled by its opener. No screen opens it yet.

#include <memory>
#include <string>

#include "controllers/ViewController.h"
#include "views/ImageView.h"
#include "views/Label.h"

class BuildViewController : public platform::ViewController {
 public:
  std::string className() const override { return "BuildViewController"; }

  // Pops with animation.
  void back();

  std::string titleLabel;  // the bar's title, set by the opener before the screen loads
  std::shared_ptr<platform::ImageView> logo;
  std::shared_ptr<platform::Label> notice;

 protected:
  void viewDidLoad() override;
};
