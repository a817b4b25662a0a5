#pragma once
// The app under test: a Driver (platform/testing) set up for pondlet. It points the
// server client at the driver's scripted server (answered on the virtual clock), scripts the launch requests a test does
// not care about (the version reply equal to the app's own version, so no update
// alert; empty class and label lists), resets the kits, lets a test seed the store
// before launch, and launches AppDelegate.
//
//   AppHarness app;
//   app.saveSignIns({signIn("13800000001", "123456", "2")});
//   app.server().reply("/Safe_userLogin.do", ScriptedReply::json(signInReply(teacherRecord())));
//   app.launch();
//   EXPECT_EQ(app.title(), "班级");
//
// Everything of Driver is at hand (tap, type, read, advance, ...). One at a time.

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/AppDelegate.h"
#include "model/AllUserInfo.h"
#include "model/TRLogin.h"
#include "testing/Driver.h"

namespace apptest {

struct AppHarnessOptions {
  platform::Size screenSize = platform::Screen::kDefaultSize;
  // The server client's time-outs: shorten them where a test waits for one (the
  // automatic sign-in's "no answer" road).
  std::optional<std::chrono::milliseconds> requestTimeout;
  // The installed app's version text; the default reply of the version check equals it.
  std::string appVersion = AppDelegate::bundleVersion();

  // For one-line options: AppHarness app(AppHarnessOptions().withRequestTimeout(300ms)).
  AppHarnessOptions& withScreen(platform::Size size) {
    screenSize = size;
    return *this;
  }
  AppHarnessOptions& withRequestTimeout(std::chrono::milliseconds timeout) {
    requestTimeout = timeout;
    return *this;
  }
  AppHarnessOptions& withAppVersion(std::string version) {
    appVersion = std::move(version);
    return *this;
  }
};

class AppHarness : public platform::testing::Driver {
 public:
  explicit AppHarness(AppHarnessOptions options = {});
  ~AppHarness();

  // ---- Before launch.
  // Saved sign-ins, newest first (row 0 is the one the launch signs in with).
  void saveSignIns(std::vector<TRLogin> rows);
  // Rows of the chat-user cache.
  void saveChatUsers(std::vector<AllUserInfo> rows);

  // Launches AppDelegate and runs the loop until idle. Throws std::logic_error when
  // called twice.
  std::shared_ptr<AppDelegate> launch();
  // The launched delegate; throws std::logic_error before launch.
  AppDelegate& app() const;

  // ---- After launch.
  std::vector<TRLogin> savedSignIns() const;
  // The requests that reached `path`, such as "/Class_getClassList.do".
  std::size_t countOf(const std::string& path);
  // Runs the loop, letting replies arrive (Driver::runUntil), until `path` has had `count`
  // requests; false on time-out.
  // The reply may still be on its way: wait for its effect with runUntil.
  [[nodiscard]] bool waitForRequests(const std::string& path, std::size_t count = 1,
                                     platform::Millis realTimeoutMs = 5000);

 private:
  std::shared_ptr<AppDelegate> app_;
};

}  // namespace apptest
