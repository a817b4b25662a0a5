/*
 * Wires the layers above the delegate into it. The delegate receives factories rather than
 * screens, so each screen is built only when asked for.
 */
#include "shell/AppScreens.h"

#include "classnews/PublishingViewController.h"
#include "contacts/StudentAddressBooks.h"
#include "safety/ParserTeaViewController.h"
#include "safety/ThearcherToStudent.h"
#include "shell/SignInStack.h"
#include "shell/TabBarController.h"

std::shared_ptr<AppDelegate> makeAppDelegate() {
  AppDelegate::Screens screens;
  screens.tabShell = [] { return std::make_shared<TabBarController>(); };
  // The title size is passed straight through to makeSignInStack.
  screens.signInStack = [](double titleSize) { return makeSignInStack(titleSize); };
  // Screens are looked up by their exact class name, and an unknown name gives nullptr.
  screens.featureScreen = [](const std::string& name) -> std::shared_ptr<platform::ViewController> {
    if (name == "ClassAddressViewController") return std::make_shared<ClassAddressViewController>();
    if (name == "ClassTeaAdressViewController") return std::make_shared<ClassTeaAdressViewController>();
    if (name == "ThearcherToStudent") return std::make_shared<ThearcherToStudent>();
    if (name == "ParserTeaViewController") return std::make_shared<ParserTeaViewController>();
    if (name == "PublishingViewController") return std::make_shared<PublishingViewController>();
    return nullptr;
  };
  return std::make_shared<AppDelegate>(std::move(screens));
}
