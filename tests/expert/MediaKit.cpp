/*
 * Shared helpers for the expert tests: launchWithMovie scripts the fake server's answer at
 * kMoviePath with a generated QuickTime movie before signing in as a teacher, while the others
 * read the tab shell's class stack and tab bar, scope locators to a row, dismiss the share sheet
 * and wait on the player.
 */
#include "MediaKit.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "SampleMovie.h"
#include "shell/TabBarController.h"

namespace mediatest {

void launchWithMovie(apptest::AppHarness& app) {
  app.server().reply(kMoviePath,
                     platform::ScriptedReply::text(samplemovies::movieBytes({.lengthMs = kMovieMs, .brand = "qt  "}),
                                                   "video/quicktime"));
  apptest::launchSignedIn(app, apptest::teacherRecord());
}

std::shared_ptr<platform::NavigationController> classStack(apptest::AppHarness& app) {
  return TabBarController::of(app.app())->nav1;
}

bool tabBarHidden(apptest::AppHarness& app) { return app.app().myTabar->tabBar()->isHidden(); }

platform::reader::Locator inRow(platform::reader::Locator what, const std::string& title) {
  return what.within(platform::reader::Locator::withText(title));
}

bool cancelShareSheet(apptest::AppHarness& app) {
  auto sheet = app.sheet();
  // With no sheet, or a sheet with another title, nothing is pressed; otherwise "取消" and then "确定"
  // are pressed, in that order.
  if (!sheet || sheet->title != "分享到") return false;
  app.pressAlertButton("取消");
  app.pressAlertButton("确定");
  return true;
}

void waitUntilOpened(apptest::AppHarness& app) {
  if (!app.runUntil([&] {
        auto player = app.player();
        return player && player->state != "loading";
      })) {
    // Throwing instead of asserting works from any helper; gtest reports the exception as a
    // failure of the running test.
    throw std::logic_error("the movie was not opened");
  }
}

}  // namespace mediatest
