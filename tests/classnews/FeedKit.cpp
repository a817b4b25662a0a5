/*
 * Builds feed rows shaped like the server's and list replies around them, then opens a feed screen
 * for the feed tests. activityRow and albumRow put fixed names, times and face paths around the
 * given ids, text and pictures, and activities repeats activityRow into a page. openFeed scripts
 * the class list before signing in, waits for the delegate's classes unless the role is "2", and
 * only then pushes the screen. queryValues and hudText read back what the server received and what
 * the HUD shows.
 */
#include "FeedKit.h"

#include <stdexcept>

#include "controllers/NavigationController.h"
#include "shell/TabBarController.h"

namespace classnewstest {

platform::Json activityRow(const std::string& id, const std::string& publisherId, const std::string& text,
                           const std::string& pictures) {
  return {{"activity_id", id},
          {"activity_title", ""},
          {"activity_content", text},
          {"kindergarten_id", "101"},
          {"picture_url_list", pictures},
          {"publish_time", "2024-10-14 16:20:05"},
          {"publisher_id", publisherId},
          {"publisher_name", "陈淑兰"},
          {"publisher_roletype", "3"},
          {"rowindex", "1"},
          {"publisher_face", "upload/face/" + publisherId + ".jpg"}};
}

platform::Json albumRow(const std::string& id, const std::string& teacherId, const std::string& text,
                        const std::string& pictures) {
  return {{"album_id", id},
          {"album_title", ""},
          {"album_content", text},
          {"picture_url_list", pictures},
          {"publish_time", "2024-10-15 15:36:12"},
          {"publish_teacher_id", teacherId},
          {"publish_teacher_name", "林晓雯"},
          {"publish_teacher_face", "upload/face/" + teacherId + ".jpg"}};
}

std::vector<platform::Json> activities(const std::string& tag, int count) {
  std::vector<platform::Json> rows;
  for (int i = 1; i <= count; ++i) {
    const std::string name = tag + "-" + std::to_string(i);
    // Each row uses the same "<tag>-<n>" for id and text, so a row found on screen by its text
    // names its id too.
    rows.push_back(activityRow(name, "9999", name));
  }
  return rows;
}

platform::ScriptedReply listReply(const std::vector<platform::Json>& rows) {
  return platform::ScriptedReply::json(apptest::successReply(platform::Json(rows)));
}

void openFeed(apptest::AppHarness& app, const platform::Json& record,
              const std::shared_ptr<platform::ViewController>& screen) {
  app.server().reply(kClassListPath, platform::ScriptedReply::json(apptest::successReply(apptest::sampleClasses())));
  auto delegate = apptest::launchSignedIn(app, record);
  // For any record whose roleType is not "2", this waits for the delegate's class list to fill. If
  // it never does, it throws, so no screen is pushed onto an app without classes.
  if (record.value("roleType", "") != "2" && !app.runUntil([&] { return !delegate->classArray.empty(); })) {
    throw std::logic_error("the director's classes did not come");
  }
  // The push is not animated, and settle lets the pushed screen start loading before the helper
  // returns.
  TabBarController::of(app.app())->nav1->pushViewController(screen, false);
  app.settle();
}

std::vector<std::string> queryValues(apptest::AppHarness& app, const std::string& path, const std::string& key) {
  std::vector<std::string> out;
  // A request lacking `key` gives "(none)", keeping one entry per request in the order sent.
  for (const auto& request : app.server().requestsTo(path)) out.push_back(request.queryValue(key).value_or("(none)"));
  return out;
}

std::string hudText(apptest::AppHarness& app) {
  auto hud = app.hud();
  return hud ? hud->text : "";
}

}  // namespace classnewstest
