/*
 * Launch helpers for app tests. launchSignedIn seeds a saved sign-in matching a session record,
 * scripts an accepting sign-in reply and launches, throwing unless the tab shell became the root.
 * The other two test the type of the top screen.
 */
#include "LaunchRoads.h"

#include <stdexcept>

#include "account/loginViewController.h"
#include "shell/ClassViewController.h"
#include "shell/TabBarController.h"

namespace apptest {

std::shared_ptr<AppDelegate> launchSignedIn(AppHarness& app, const platform::Json& record) {
  // Phone and role come from the record, empty when missing. The password is the fixed "123456"
  // that both sample records carry.
  app.saveSignIns({signIn(record.value("phone_number", ""), "123456", record.value("roleType", ""))});
  app.server().reply(kSignInPath, platform::ScriptedReply::json(signInReply(record)));
  auto delegate = app.launch();
  // The screen text goes into the message to show where the launch stopped.
  if (!std::dynamic_pointer_cast<TabBarController>(delegate->window->rootViewController())) {
    throw std::logic_error("the automatic sign-in did not bring the tab shell:\n" + app.screenText());
  }
  return delegate;
}

bool showsSignInScreen(const AppHarness& app) {
  return std::dynamic_pointer_cast<loginViewController>(app.topScreen()) != nullptr;
}

bool showsClassHub(const AppHarness& app) {
  return std::dynamic_pointer_cast<ClassViewController>(app.topScreen()) != nullptr;
}

}  // namespace apptest
