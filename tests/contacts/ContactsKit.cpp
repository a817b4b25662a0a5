/*
 * Builds the rows and replies the contacts tests script, and drives the harness onto the chat tab.
 * launchOnChatTab scripts the class list when roleType is not "2", signs in, waits for the three
 * classes, taps the contacts tab and settles the kit before it casts the top screen.
 * pushOnChatTab, sentValues and waitForReply then work on that launched app and read the scripted
 * server's log of requests.
 */
#include "ContactsKit.h"

#include <gtest/gtest.h>

#include "LaunchRoads.h"
#include "kits/IMKit.h"

namespace contactstest {

// A student row with status "1" and an empty gps_id; only the id and name vary.
platform::Json student(const std::string& id, const std::string& name) {
  return {{"student_id", id}, {"student_name", name}, {"status", "1"}, {"gps_id", ""}};
}

// The face path comes from the id: id "70001" gives "upload/face/p70001.jpg". The home address is
// the same for every parent.
platform::Json parent(const std::string& id, const std::string& name, const std::string& role,
                      const std::string& phone, const std::string& lastLogin) {
  return {{"parent_id", id},       {"phone_number", phone},       {"parent_name", name},
          {"parent_role", role},   {"home_address", "滨江花园5幢"}, {"parent_face", "upload/face/p" + id + ".jpg"},
          {"last_login_time", lastLogin}};
}

// Wraps the rows in the harness's success envelope and sends them back as a JSON reply.
platform::ScriptedReply rowsReply(const std::vector<platform::Json>& rows) {
  return platform::ScriptedReply::json(apptest::successReply(platform::Json(rows)));
}

std::shared_ptr<ChatListViewController> launchOnChatTab(apptest::AppHarness& app, const platform::Json& record) {
  // The class list must be scripted before the launch so that the launch's request finds it. A
  // record with no roleType reads as "" here and so counts as not "2".
  if (record.value("roleType", "") != "2") {
    app.server().reply(apptest::kClassesPath,
                       platform::ScriptedReply::json(apptest::successReply(apptest::sampleClasses())));
  }
  apptest::launchSignedIn(app, record);
  if (record.value("roleType", "") != "2") {
    EXPECT_TRUE(app.runUntil([&] { return app.app().classArray.size() == 3; }));
  }
  app.tapTab("通讯录");
  // Settling happens before the cast, so the screen read is the one on top once the kit's posted
  // work has run.
  settleTheKitsConnect(app);
  return topAs<ChatListViewController>(app);
}

void settleTheKitsConnect(apptest::AppHarness& app) {
  auto& kit = platform::IMKit::shared();
  kit.waitUntilIdle();  // the connect is answered, the shown list read
  app.settle();         // what they posted runs; a re-read it asks for
  kit.waitUntilIdle();  // is read
  app.settle();         // and set
}

void pushOnChatTab(apptest::AppHarness& app, const std::shared_ptr<platform::ViewController>& screen) {
  // The flag is set before the push so that the tab bar hides as the screen arrives. The push is
  // not animated, so a single settle is enough to load it.
  screen->setHidesBottomBarWhenPushed(true);
  app.topScreen()->navigationController()->pushViewController(screen, false);
  app.settle();
}

std::vector<std::string> sentValues(apptest::AppHarness& app, const std::string& path, const std::string& name) {
  std::vector<std::string> values;
  for (const auto& request : app.server().requestsTo(path)) values.push_back(request.queryValue(name).value_or("<none>"));
  return values;
}

void waitForReply(apptest::AppHarness& app, const std::string& path, std::size_t count,
                  const std::function<bool()>& done) {
  // ASSERT in a void helper only returns from the helper, so the caller's next lines still run
  // after a failure here. The screen text is added to the failure message.
  ASSERT_TRUE(app.waitForRequests(path, count)) << app.screenText();
  ASSERT_TRUE(app.runUntil(done)) << app.screenText();
}

}  // namespace contactstest
