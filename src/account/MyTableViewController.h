#pragma once
// The root screen of the third tab, "我的": the Me menu. For now a titled screen that
// shows the tab bar whenever it comes into view.

#include "controllers/ViewController.h"

class MyTableViewController : public platform::ViewController {
 public:
  MyTableViewController();

 protected:
  void viewWillAppear(bool animated) override;
};
