/*
 * Builds the shared setup for the Me tab tests. It scripts a success reply for four account
 * endpoints, launches signed in and opens the Me tab. It also gathers the parameters each request
 * to an endpoint carried, and checks the text toast that follows a reply. The waits advance
 * through the harness, so the toast checks assume a HUD is already in text mode when
 * `expectToastOver` runs.
 */
#include "MeTabKit.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "LaunchRoads.h"
#include "SignInScreenKit.h"
#include "shell/TabBarController.h"

namespace accounttest {

void replyToAccountRequests(apptest::AppHarness& app) {
  // One reply value, with no data and the message "成功", reused for each of the four paths.
  const auto done = platform::ScriptedReply::json(apptest::successReply(nullptr, "成功"));
  for (const char* path : {"/Face_sendSmsCaptcha.do", "/Safe_modPassOfsms.do", "/Safe_modPass.do",
                           "/Safe_modPhoneNumber.do"}) {
    app.server().reply(path, done);
  }
}

std::shared_ptr<MyTableViewController> launchOnMeTab(apptest::AppHarness& app, const platform::Json& record) {
  replyToAccountRequests(app);
  apptest::launchSignedIn(app, record);
  app.tapTab("我的");
  // topAs throws with the screen text if the Me menu is not on top after the tab tap.
  return topAs<MyTableViewController>(app);
}

std::vector<std::map<std::string, std::string>> paramsSentTo(apptest::AppHarness& app, const std::string& path) {
  std::vector<std::map<std::string, std::string>> sent;
  // One decoded map per recorded request, in the order the server hands them back.
  for (const auto& request : app.server().requestsTo(path)) sent.push_back(sentParams(request));
  return sent;
}

void waitForToast(apptest::AppHarness& app, const std::string& path, std::size_t count) {
  ASSERT_TRUE(app.waitForRequests(path, count));
  // A HUD in text mode is the toast rather than the loading look; the screen text is printed if it
  // never comes.
  ASSERT_TRUE(app.runUntil([&] { return app.hud() && app.hud()->mode == platform::HUDMode::text; }))
      << app.screenText();
}

void expectToastOver(apptest::AppHarness& app, const std::string& text, const std::shared_ptr<platform::View>& host) {
  ASSERT_TRUE(app.hud()) << "no HUD shows:\n" << app.screenText();
  EXPECT_EQ(app.hud()->mode, platform::HUDMode::text);
  EXPECT_EQ(app.hud()->text, text);
  EXPECT_EQ(app.app().hud->superview(), host);
  // Moves the fake clock 1000 ms; the toast must be gone by then.
  app.advance(1000);
  EXPECT_FALSE(app.hud());
}

}  // namespace accounttest
