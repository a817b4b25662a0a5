#pragma once
// What the contacts tests share: the app signed in on the chat tab, screens pushed on
// its stack, the rows the server lists and the parameters a request carried.

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "AppHarness.h"
#include "LaunchRoads.h"
#include "SampleReplies.h"
#include "contacts/ChatListViewController.h"
#include "controllers/NavigationController.h"

namespace contactstest {

inline const std::string kStudentsPath = "/Shuttle_getStudentStaus.do";
inline const std::string kParentsPath = "/Face_parentAddrBook.do";
inline const std::string kTeachersPath = "/Messaging_getTeacherList.do";
inline const std::string kDirectorsPath = "/Messaging_getDirecterList.do";

platform::Json student(const std::string& id, const std::string& name);
platform::Json parent(const std::string& id, const std::string& name, const std::string& role,
                      const std::string& phone, const std::string& lastLogin = "2024-03-18 07:00:00");
platform::ScriptedReply rowsReply(const std::vector<platform::Json>& rows);

// Signed in as `record` (a director gets the three sample classes), on the chat tab,
// with the kit's connect settled (settleTheKitsConnect).
std::shared_ptr<ChatListViewController> launchOnChatTab(apptest::AppHarness& app, const platform::Json& record);

// The kit answers the launch's connect on its own thread, and reads the list the tab
// asked for as it showed there too: this lets both land, so that a message delivered
// next is read by a re-read of its own and none after it.
void settleTheKitsConnect(apptest::AppHarness& app);

// Pushes `screen` on the chat tab's stack, as its openers do, and lets it load.
void pushOnChatTab(apptest::AppHarness& app, const std::shared_ptr<platform::ViewController>& screen);

// The screen on top as a T; throws when it is another.
template <class T>
std::shared_ptr<T> topAs(apptest::AppHarness& app) {
  auto screen = std::dynamic_pointer_cast<T>(app.topScreen());
  if (!screen) throw std::logic_error("another screen is on top:\n" + app.screenText());
  return screen;
}

// The value of `name` in each request `path` received, in order ("<none>" when absent).
std::vector<std::string> sentValues(apptest::AppHarness& app, const std::string& path, const std::string& name);

// Waits for the `count`-th request to `path` and for `done`.
void waitForReply(apptest::AppHarness& app, const std::string& path, std::size_t count,
                  const std::function<bool()>& done);

}  // namespace contactstest
