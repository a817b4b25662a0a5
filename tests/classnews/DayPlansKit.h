#pragma once
// What the course schedule, recipe and birthday reminder tests share: a launch as a
// teacher or a director (with the sample classes), a screen opened from the hub, the
// parameters a request carried, and the wait for a reply's effect.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AppHarness.h"
#include "LaunchRoads.h"
#include "SampleReplies.h"

namespace daysplantest {

inline const std::string kCoursesPath = "/Course_getCourseList.do";
inline const std::string kRecipesPath = "/Recipe_getRecipeList.do";

// Launches signed in as `record`; a director's launch waits for the sample classes.
void launchAs(apptest::AppHarness& app, const platform::Json& record);

// Taps the hub's `title` and returns the screen it pushed, once its view stands.
template <class S>
std::shared_ptr<S> openFromHub(apptest::AppHarness& app, const std::string& title) {
  app.tap(title);
  return std::dynamic_pointer_cast<S>(app.topScreen());
}

// The decoded query fields of every request to `path`, in order.
std::vector<std::map<std::string, std::string>> paramsSentTo(apptest::AppHarness& app, const std::string& path);

// Waits for the `count`-th request to `path` and for the HUD to leave its loading look
// (hidden, or a toast).
void waitForReply(apptest::AppHarness& app, const std::string& path, std::size_t count = 1);

// A day of the course schedule as the server sends it, each slot named after the day.
platform::Json courseDay(const std::string& date);
// A day's recipe, each meal named after the day.
platform::Json recipeDay(const std::string& date, const std::string& lunch = "");

// {"resultCode":1,"root":[rows...]}
platform::ScriptedReply rowsReply(const std::vector<platform::Json>& rows);

}  // namespace daysplantest
