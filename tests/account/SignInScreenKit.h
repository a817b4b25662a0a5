#pragma once
// What the sign-in screen tests share: the app launched onto the sign-in screen, its
// two fields, a sign-in as a person makes it, and the parameters a request carried.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AppHarness.h"
#include "account/loginViewController.h"
#include "model/TRLogin.h"
#include "testing/FakeServer.h"
#include "views/TextField.h"

namespace accounttest {

inline const std::string kSignInPath = "/Safe_userLogin.do";
inline const std::string kPhonePlaceholder = "请输入手机号";
inline const std::string kPasswordPlaceholder = "请输入密码";

// Launches the app onto the sign-in screen: with nothing saved it shows at once; with
// saved rows the launch's automatic sign-in is refused first (its toast waited out).
std::shared_ptr<loginViewController> launchOnSignInScreen(apptest::AppHarness& app, std::vector<TRLogin> saved = {});

// The screen on top, which must be the sign-in screen.
std::shared_ptr<loginViewController> signInScreen(apptest::AppHarness& app);

platform::TextField& phoneField(apptest::AppHarness& app);
platform::TextField& passwordField(apptest::AppHarness& app);

// Types both fields and taps "登录".
void signInWith(apptest::AppHarness& app, const std::string& phone, const std::string& password);

// The request's query parameters, decoded once.
std::map<std::string, std::string> sentParams(const platform::RecordedRequest& request);

// The parameters of the last sign-in request; throws when there was none.
std::map<std::string, std::string> lastSignIn(apptest::AppHarness& app);

}  // namespace accounttest
