#include "shell/AppScreens.h"

#include "contacts/StudentAddressBooks.h"
#include "shell/SignInStack.h"
#include "shell/TabBarController.h"

std::shared_ptr<AppDelegate> makeAppDelegate() {
  AppDelegate::Screens screens;
  screens.tabShell = [] { return std::make_shared<TabBarController>(); };
  screens.signInStack = [](double titleSize) { return makeSignInStack(titleSize); };
  screens.featureScreen = [](const std::string& name) -> std::shared_ptr<platform::ViewController> {
    if (name == "ClassAddressViewController") return std::make_shared<ClassAddressViewController>();
    if (name == "ClassTeaAdressViewController") return std::make_shared<ClassTeaAdressViewController>();
    return nullptr;
  };
  return std::make_shared<AppDelegate>(std::move(screens));
}
