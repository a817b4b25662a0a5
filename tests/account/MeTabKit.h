#pragma once
// What the Me tab tests share: the app signed in at launch and showing the Me tab, the
// screens on top, the requests an endpoint received and the toast a person reads.

#include <map>
#include <memory>
#include <string>

#include "AppHarness.h"
#include "SampleReplies.h"
#include "account/MyTableViewController.h"
#include "shell/TabBarController.h"
#include "controllers/NavigationController.h"

namespace accounttest {

// A success ("成功") from every endpoint the account screens send, so a test scripts
// only its own.
void replyToAccountRequests(apptest::AppHarness& app);

// A saved sign-in for `record` and a launch whose automatic sign-in the server accepts;
// then the Me tab. Returns the Me menu.
std::shared_ptr<MyTableViewController> launchOnMeTab(apptest::AppHarness& app, const platform::Json& record);

// The screen on top as a T; throws when it is another.
template <class T>
std::shared_ptr<T> topAs(apptest::AppHarness& app) {
  auto screen = std::dynamic_pointer_cast<T>(app.topScreen());
  if (!screen) throw std::logic_error("another screen is on top:\n" + app.screenText());
  return screen;
}

// The parameters of every request `path` received, in order, each decoded once.
std::vector<std::map<std::string, std::string>> paramsSentTo(apptest::AppHarness& app, const std::string& path);

// Waits for the `count`-th request to `path` and its reply's effect on the HUD: a toast.
void waitForToast(apptest::AppHarness& app, const std::string& path, std::size_t count = 1);

// The toast showing now over `host`: its text; it hides after one second.
void expectToastOver(apptest::AppHarness& app, const std::string& text, const std::shared_ptr<platform::View>& host);

}  // namespace accounttest
