#pragma once
// The root screen of the first tab, "班级": the class hub. For now a titled screen that
// shows the tab bar whenever it comes into view.

#include "controllers/ViewController.h"

class ClassViewController : public platform::ViewController {
 public:
  ClassViewController();

 protected:
  void viewWillAppear(bool animated) override;
};
