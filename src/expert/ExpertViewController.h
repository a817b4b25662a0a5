#pragma once
// "专家详情": the expert's card at the top of a light grey page. It takes nothing from
// its opener, so every opening shows the same card; it leaves the tab bar as it was.

#include <memory>
#include <string>

#include "controllers/ViewController.h"

class AppDelegate;

class ExpertViewController : public platform::ViewController {
 public:
  std::string className() const override { return "ExpertViewController"; }

  std::weak_ptr<AppDelegate> app;

 protected:
  void viewDidLoad() override;

 private:
  void creatData() {}
  void creatUI();
};
