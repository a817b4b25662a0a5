#pragma once
// What the sample shop screens (wallet, addresses, orders) share: a title, the white
// back item that pops the screen, a layout below the navigation bar, the tab bar
// hidden whenever the screen is about to show, and sample rows built once when the
// view loads. They send and store nothing.

#include <memory>
#include <string>

#include "controllers/ViewController.h"
#include "views/Geometry.h"

class AppDelegate;

namespace account {


class SampleShopScreen : public platform::ViewController {
 public:
  // Pops with animation.
  void back();

  std::weak_ptr<AppDelegate> app;  // the delegate owns the window that shows this screen

 protected:
  // `backSwipe`: the stack's back-swipe gesture is switched on when the view loads.
  SampleShopScreen(std::string title, bool backSwipe);

  void viewDidLoad() override;

  // The sample rows; none by default.
  virtual void creatData() {}
  virtual void creatUI() = 0;

 private:
  bool backSwipe_;
};

}  // namespace account
