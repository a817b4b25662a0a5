#pragma once
// What the expert and media screen tests share: the app signed in as a teacher with
// the sample movie on the fake server, and a screen pushed on the class tab's stack.

#include <memory>
#include <string>

#include "AppHarness.h"
#include "LaunchRoads.h"
#include "SampleReplies.h"
#include "controllers/NavigationController.h"

namespace mediatest {

inline const std::string kMoviePath = "/media/sample.mov";
inline constexpr platform::Millis kMovieMs = 6000;

// Signs in as a teacher; the server answers the movie address with a 6-second movie.
void launchWithMovie(apptest::AppHarness& app);

// The class tab's navigation stack.
std::shared_ptr<platform::NavigationController> classStack(apptest::AppHarness& app);

// Pushes `screen` on the class tab's stack and settles; returns it.
template <class S>
std::shared_ptr<S> push(apptest::AppHarness& app, std::shared_ptr<S> screen) {
  classStack(app)->pushViewController(screen, true);
  app.settle();
  return screen;
}

// Whether the tab shell's tab bar is hidden.
bool tabBarHidden(apptest::AppHarness& app);

// `what` inside the row showing `title`.
platform::reader::Locator inRow(platform::reader::Locator what, const std::string& title);

// Whether the share sheet is open; if so, cancels the share and closes the alert that
// tells so.
bool cancelShareSheet(apptest::AppHarness& app);

// Runs the loop until the movie on screen has been opened (playable or failed).
void waitUntilOpened(apptest::AppHarness& app);

}  // namespace mediatest
