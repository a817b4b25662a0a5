#include "shell/AppScreens.h"

#include "shell/ClassViewController.h"
#include "shell/SignInStack.h"
#include "shell/TabBarController.h"

std::shared_ptr<AppDelegate> makeAppDelegate() {
  AppDelegate::Screens screens;
  screens.tabShell = [] { return std::make_shared<TabBarController>(); };
  screens.signInStack = [](double titleSize) { return makeSignInStack(titleSize); };
  screens.sessionChanged = [] {
    auto app = AppDelegate::shared();
    auto shell = app ? std::dynamic_pointer_cast<TabBarController>(app->myTabar) : nullptr;
    if (!shell || !shell->nav1) return;
    for (const auto& screen : shell->nav1->viewControllers()) {
      if (auto hub = std::dynamic_pointer_cast<ClassViewController>(screen)) hub->sessionChanged();
    }
  };
  return std::make_shared<AppDelegate>(std::move(screens));
}
