/*
 * Builds the test driver around the app. The constructor clears the shared server client and the
 * map and share kits. It then points the client at the driver's scripted server and scripts the
 * version, class-list and label-list replies, so a launch needs nothing more from a test. Seeding
 * writes through a model::Store on the documents path before launch. launch() builds the delegate
 * once and keeps it, and the after-launch helpers read the app's store or count the requests the
 * scripted server recorded. The destructor resets the client and kits again so their state does
 * not outlive the harness.
 */
#include "AppHarness.h"

#include <stdexcept>

#include "SampleReplies.h"
#include "kits/MapKit.h"
#include "kits/ShareKit.h"
#include "net/TRWeb.h"
#include "shell/AppScreens.h"

namespace apptest {

namespace {

// Only the screen size passes to the driver; the time-out and version are applied to the client
// and application in the constructor.
platform::testing::DriverOptions driverOptions(const AppHarnessOptions& options) {
  platform::testing::DriverOptions d;
  d.screenSize = options.screenSize;
  return d;
}

// These singletons keep state across tests, so both the constructor and the destructor reset them.
void resetKits() {
  platform::MapKit::shared().reset();
  platform::ShareKit::shared().reset();
}

}  // namespace

AppHarness::AppHarness(AppHarnessOptions options) : Driver(driverOptions(options)) {
  // Reset first, then configure, so the URLs and time-outs below apply to the cleared client.
  TRWeb::share().reset();
  resetKits();
  TRWeb::share().setBaseURL(server().baseURL());
  // Positioning requests go to the same scripted server, under the "User/" path.
  TRWeb::share().setPositioningURL(server().baseURL() + "User/");
  // The one optional value sets both time-outs passed to setTimeouts.
  if (options.requestTimeout) TRWeb::share().setTimeouts(*options.requestTimeout, *options.requestTimeout);
  platform::Application::shared().setVersionString(options.appVersion);

  // The version reply carries the app's own version string, the case the header says raises no
  // update alert.
  server().reply("/Face_getNewestVersion.do", platform::ScriptedReply::json(versionReply(options.appVersion)));
  server().reply("/Class_getClassList.do",
                 platform::ScriptedReply::json(successReply(platform::Json::array())));
  server().reply("/Growth_getEvaluateLabelList.do",
                 platform::ScriptedReply::json(successReply(platform::Json::array())));
}

AppHarness::~AppHarness() {
  // Requests in flight hold callbacks into the app: drop them before the app goes.
  TRWeb::share().reset();
  resetKits();
}

void AppHarness::saveSignIns(std::vector<TRLogin> rows) {
  model::Store store(documentsPath());
  // A false result from the store becomes an exception, so a seeding failure stops the test before
  // launch.
  if (!store.replaceAll(rows)) throw std::runtime_error("could not save the sign-ins");
}

void AppHarness::saveChatUsers(std::vector<AllUserInfo> rows) {
  model::Store store(documentsPath());
  if (!store.saveMany(rows)) throw std::runtime_error("could not save the chat users");
}

std::shared_ptr<AppDelegate> AppHarness::launch() {
  // app_ doubles as the launched flag, so a second call throws instead of launching again.
  if (app_) throw std::logic_error("the app is launched once per harness");
  Driver::launch([] { return makeAppDelegate(); });
  app_ = delegate<AppDelegate>();
  // Covers a driver delegate that does not cast to AppDelegate.
  if (!app_) throw std::logic_error("the launched delegate is not an AppDelegate");
  return app_;
}

AppDelegate& AppHarness::app() const {
  if (!app_) throw std::logic_error("the app is not launched yet");
  return *app_;
}

// Reads through app(), so it throws before launch.
std::vector<TRLogin> AppHarness::savedSignIns() const { return app().store().findAll<TRLogin>(); }

std::size_t AppHarness::countOf(const std::string& path) {
  return server().requestsTo(path).size();
}

bool AppHarness::waitForRequests(const std::string& path, std::size_t count, platform::Millis realTimeoutMs) {
  // The predicate recounts on each check, so requests sent while the loop runs are counted.
  return runUntil([&] { return countOf(path) >= count; }, realTimeoutMs);
}

}  // namespace apptest
