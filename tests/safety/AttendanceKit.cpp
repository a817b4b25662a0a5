/*
 * Shared steps for attendance tests that drive the app through AppHarness against a scripted
 * server. launchAs signs a user in and, for any role other than "2", scripts the class list first
 * and waits until the app holds all of it. students and ownClass build server rows, and rowsReply
 * wraps them in a success reply. sentTo reads a request's query fields, the two wait helpers check
 * request counts and the HUD, and tiles reads a grid's cells as "label image" strings.
 */
#include "AttendanceKit.h"

#include <gtest/gtest.h>

#include <chrono>

#include "safety/ClassPointCollectionViewCell.h"
#include "ui/SafeTransferCollectionViewCell.h"

namespace attendancetest {

using platform::Json;

void launchAs(apptest::AppHarness& app, const Json& record, const Json& classes) {
  // Any roleType but "2" counts as a director here, including a record with none, which reads as
  // "".
  const bool director = record.value("roleType", "") != "2";
  if (director) {
    // The class reply must be scripted before signing in, since the director's class request may
    // go out during the launch.
    app.server().reply(apptest::kClassesPath, platform::ScriptedReply::json(apptest::successReply(classes)));
  }
  apptest::launchSignedIn(app, record);
  // Waits both for the request and for classArray to reach the full count; a failed wait throws
  // std::logic_error.
  if (director && !app.runUntil([&] {
        return app.countOf(apptest::kClassesPath) > 0 && app.app().classArray.size() == classes.size();
      })) {
    throw std::logic_error("the director's classes did not load");
  }
}

Json students(const std::vector<Student>& rows) {
  Json out = Json::array();
  for (const auto& row : rows) {
    out.push_back({{"student_id", row.id}, {"student_name", row.name}, {"status", row.status}, {"gps_id", row.gps}});
  }
  return out;
}

Json ownClass() { return students({{"50201", "黄俊熙", "1"}, {"50202", "吴可馨", "2"}, {"50203", "周子墨", "0"}}); }

platform::ScriptedReply rowsReply(const Json& rows) {
  return platform::ScriptedReply::json(apptest::successReply(rows));
}

std::map<std::string, std::string> sentTo(apptest::AppHarness& app, const std::string& path, std::size_t index) {
  const auto requests = app.server().requestsTo(path);
  if (index >= requests.size()) throw std::logic_error("no request " + std::to_string(index) + " to " + path);
  std::map<std::string, std::string> fields;
  // emplace keeps the first value when a query repeats a key.
  for (const auto& [key, value] : requests[index].query) fields.emplace(key, value);
  return fields;
}

void waitForReply(apptest::AppHarness& app, const std::string& path, std::size_t count) {
  ASSERT_TRUE(app.waitForRequests(path, count));
  // Settles once no HUD shows or only a text-mode one does; the screen text is printed on failure.
  ASSERT_TRUE(app.runUntil([&] { return !app.hud() || app.hud()->mode == platform::HUDMode::text; }))
      << app.screenText();
  app.settle();
}

void waitUntilReceived(apptest::AppHarness& app, const std::string& path, std::size_t count) {
  // Checks the count at once, without running the app.
  ASSERT_EQ(app.server().requestsTo(path).size(), count);
}

std::vector<std::string> tiles(platform::CollectionView& grid) {
  std::vector<std::string> out;
  const int count = grid.numberOfItems(0);
  for (int i = 0; i < count; ++i) {
    // Two cell types are read, each as its label and its image's name, with an empty name when
    // there is no image. Any other cell gives "?".
    auto cell = grid.cellForItem({0, i});
    if (auto tile = std::dynamic_pointer_cast<SafeTransferCollectionViewCell>(cell)) {
      auto image = tile->Image->image();
      out.push_back(tile->label->text() + " " + (image ? image->name : ""));
    } else if (auto mark = std::dynamic_pointer_cast<ClassPointCollectionViewCell>(cell)) {
      auto image = mark->pointImage->backgroundImage(platform::kControlStateNormal);
      out.push_back(mark->label->text() + " " + (image ? image->name : ""));
    } else {
      out.push_back("?");
    }
  }
  return out;
}

}  // namespace attendancetest
