/*
 * Helpers that put the app on the sign-in screen and drive it there. With saved rows,
 * launchOnSignInScreen scripts a failure reply for the launch's automatic sign-in before
 * launching, then lets 1000 ms pass. signInScreen casts the top screen and throws when it is not a
 * loginViewController. The field helpers find fields by placeholder, and lastSignIn reads the
 * query of the newest request to kSignInPath.
 */
#include "SignInScreenKit.h"

#include <stdexcept>

#include "SampleReplies.h"

namespace accounttest {

std::shared_ptr<loginViewController> launchOnSignInScreen(apptest::AppHarness& app, std::vector<TRLogin> saved) {
  const bool refuseLaunch = !saved.empty();
  if (refuseLaunch) {
    app.saveSignIns(std::move(saved));
    // The refusal must be scripted before app.launch, because the launch itself sends the sign-in
    // request.
    app.server().reply(kSignInPath, platform::ScriptedReply::json(apptest::failureReply("账号已停用")));
  }
  app.launch();
  if (refuseLaunch) app.advance(1000);
  return signInScreen(app);
}

std::shared_ptr<loginViewController> signInScreen(apptest::AppHarness& app) {
  auto screen = std::dynamic_pointer_cast<loginViewController>(app.topScreen());
  if (!screen) throw std::logic_error("the sign-in screen is not on top");
  return screen;
}

platform::TextField& phoneField(apptest::AppHarness& app) {
  return *app.findAs<platform::TextField>(platform::reader::Locator::withPlaceholder(kPhonePlaceholder));
}

platform::TextField& passwordField(apptest::AppHarness& app) {
  return *app.findAs<platform::TextField>(platform::reader::Locator::withPlaceholder(kPasswordPlaceholder));
}

void signInWith(apptest::AppHarness& app, const std::string& phone, const std::string& password) {
  app.type(kPhonePlaceholder, phone);
  app.type(kPasswordPlaceholder, password);
  app.tap("登录");
}

std::map<std::string, std::string> sentParams(const platform::RecordedRequest& request) {
  // The map's range constructor skips repeated keys, so a parameter sent twice keeps its first
  // value.
  return {request.query.begin(), request.query.end()};
}

std::map<std::string, std::string> lastSignIn(apptest::AppHarness& app) {
  auto requests = app.server().requestsTo(kSignInPath);
  if (requests.empty()) throw std::logic_error("no sign-in request was sent");
  // back() is the newest request, so earlier sign-ins in the same test are ignored.
  return sentParams(requests.back());
}

}  // namespace accounttest
