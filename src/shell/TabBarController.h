#pragma once
// The tab shell: three tabs, each a navigation stack — "班级" (the class hub), "通讯录"
// (contacts and chat) and "我的" (Me). A new shell is made for every sign-in; its
// stacks are built when its view loads. It stays in portrait.

#include <memory>

#include "shell/Nav1ViewController.h"
#include "controllers/TabBarController.h"

class AppDelegate;

class TabBarController : public platform::TabBarController {
 public:
  bool shouldAutorotate() const override { return false; }
  platform::OrientationMask supportedInterfaceOrientations() const override {
    return platform::kOrientationMaskPortrait;
  }

  // The delegate's shell, as this class (none before the first sign-in).
  static std::shared_ptr<TabBarController> of(const AppDelegate& app);

  // Build the stacks of tabs 0, 1 and 2.
  void createleft();
  void createcenter();
  void createright();

  std::shared_ptr<Nav1ViewController> nav1;
  std::shared_ptr<Nav1ViewController> nav2;
  std::shared_ptr<Nav1ViewController> nav3;
  // Taken when the shell loads; weak, as the delegate owns the shell.
  std::weak_ptr<AppDelegate> app;

 protected:
  void viewDidLoad() override;
};
