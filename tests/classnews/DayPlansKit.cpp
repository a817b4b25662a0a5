/*
 * Builds the shared steps and sample replies of the day-plan tests. launchAs scripts the sample
 * class list before a director signs in and waits until the app holds classes. paramsSentTo and
 * waitForReply read what the harness recorded: the requests sent to a path and the HUD's state.
 * courseDay, recipeDay and rowsReply build the day rows and the success replies that tests script
 * before each load.
 */
#include "DayPlansKit.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace daysplantest {

void launchAs(apptest::AppHarness& app, const platform::Json& record) {
  // A roleType of "2" is the teacher; any other value, or none at all (read as ""), takes the
  // director's road.
  const bool director = record.value("roleType", "") != "2";
  // The class list must be scripted before launchSignedIn, or the launch's class request would
  // find no reply waiting.
  if (director) {
    app.server().reply(apptest::kClassesPath,
                       platform::ScriptedReply::json(apptest::successReply(apptest::sampleClasses())));
  }
  apptest::launchSignedIn(app, record);
  // Throws rather than returning, so the calling test stops at once with this reason instead of
  // running on an empty class list.
  if (director && !app.runUntil([&] { return !app.app().classArray.empty(); })) {
    throw std::logic_error("the director's classes did not load");
  }
}

std::vector<std::map<std::string, std::string>> paramsSentTo(apptest::AppHarness& app, const std::string& path) {
  std::vector<std::map<std::string, std::string>> sent;
  for (const auto& request : app.server().requestsTo(path)) {
    std::map<std::string, std::string> fields;
    // emplace keeps the first value of a key repeated in the query.
    for (const auto& [key, value] : request.query) fields.emplace(key, value);
    sent.push_back(std::move(fields));
  }
  return sent;
}

void waitForReply(apptest::AppHarness& app, const std::string& path, std::size_t count) {
  ASSERT_TRUE(app.waitForRequests(path, count));
  // The HUD is done once it is hidden or has turned into a text toast, since a refusal ends in a
  // toast rather than a hidden HUD; on failure the screen's text is printed to show where it
  // stuck.
  ASSERT_TRUE(app.runUntil([&] { return !app.hud() || app.hud()->mode == platform::HUDMode::text; }))
      << app.screenText();
}

platform::Json courseDay(const std::string& date) {
  return {{"course_id", "c-" + date},        {"course_date", date},           {"breakfast", date + " 早餐"},
          {"class_one", date + " 课一"},     {"breakfast_after", date + " 加餐"}, {"class_two", date + " 课二"},
          {"lunch", date + " 午饭"},         {"siesta", date + " 午休"},      {"class_three", date + " 课三"}};
}

platform::Json recipeDay(const std::string& date, const std::string& lunch) {
  return {{"recipe_date", date},
          {"breakfast_content", date + " 早饭"},
          {"breakfast_after_content", date + " 点心"},
          {"lunch_content", lunch.empty() ? date + " 午饭" : lunch},
          {"lunch_after_content", date + " 午点"},
          {"dinner_suggestion", date + " 晚餐建议"}};
}

platform::ScriptedReply rowsReply(const std::vector<platform::Json>& rows) {
  // An empty `rows` still yields an empty "root" array, not a reply without a root.
  platform::Json root = platform::Json::array();
  for (const auto& row : rows) root.push_back(row);
  return platform::ScriptedReply::json(apptest::successReply(root));
}

}  // namespace daysplantest
