/*
 * Shared helpers for composer tests that drive the app through the harness. pushComposer signs in
 * as a teacher, pushes the composer onto the first tab's stack and lets time pass, and the other
 * helpers then act on that screen. pickPhotos goes through the add button, the album choice and
 * the photo picker, then waits until the composer's images list has grown by the count. Further
 * helpers type into the header text cell, tap send, build an upload reply with one uri row per
 * path, and list the picture names.
 */
#include "ComposerKit.h"

#include <gtest/gtest.h>

#include "LaunchRoads.h"
#include "SampleReplies.h"
#include "classnews/HeaderTableViewCell.h"
#include "classnews/classSendTableViewCell.h"
#include "controllers/NavigationController.h"
#include "shell/Nav1ViewController.h"
#include "shell/TabBarController.h"

namespace classnewstest {

using platform::reader::Locator;

void pushComposer(apptest::AppHarness& app, const std::shared_ptr<PostComposer>& composer) {
  apptest::launchSignedIn(app, apptest::teacherRecord());
  TabBarController::of(app.app())->nav1->pushViewController(composer, true);
  app.settle();
  app.advance(1000);
}

void pickPhotos(apptest::AppHarness& app, PostComposer& composer, int count) {
  // Taking the size before the pick lets the wait work when pictures are already present.
  const std::size_t before = composer.images->size();
  app.tap(Locator::withTestId(classSendTableViewCell::kAddButtonId));
  app.pressAlertButton("从手机相册获取");
  app.advance(1000);
  app.pickPhotos(count);
  app.advance(1000);
  ASSERT_TRUE(app.runUntil([&] { return composer.images->size() == before + static_cast<std::size_t>(count); }))
      << app.screenText();
  app.advance(1000);
}

void typeText(apptest::AppHarness& app, const std::string& text) {
  app.type(Locator::withTestId(HeaderTableViewCell::kTextId), text);
}

void tapSend(apptest::AppHarness& app) { app.tap("发布"); }

// An empty list gives a success reply whose root is an empty array.
std::string uploadReply(const std::vector<std::string>& uris) {
  platform::Json rows = platform::Json::array();
  for (const auto& uri : uris) rows.push_back({{"uri", uri}});
  return apptest::successReply(rows);
}

std::vector<std::string> pictureNames(const PostComposer& composer) {
  std::vector<std::string> names;
  for (const auto& picture : *composer.images) names.push_back(picture.name);
  return names;
}

std::shared_ptr<platform::View> addButton(apptest::AppHarness& app) {
  return app.find(Locator::withTestId(classSendTableViewCell::kAddButtonId));
}

}  // namespace classnewstest
