// The version check at launch and the update alert's two kinds.
#include <gtest/gtest.h>

#include <algorithm>

#include "LaunchRoads.h"
#include "core/DebugLog.h"

namespace apptest {
namespace {

using platform::ScriptedReply;

// Versions are compared as text: "1.2" against "1.2.0" raises the alert even though the numbers
// match. Setting dl_url marks the reply as handled.
TEST(VersionCheckTest, AnyDifferenceInTheVersionTextRaisesTheAlert) {
  struct Case {
    const char* installed;
    const char* newest;
    bool alert;
  };
  const Case cases[] = {
      {"2.0", "2.0", false},
      {"2.0.1", "2.0", true},
      {"1.2", "1.2.0", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.installed) + " against " + c.newest);
    AppHarness app(AppHarnessOptions().withAppVersion(c.installed));
    app.server().reply(kVersionPath, ScriptedReply::json(versionReply(c.newest, 0, "请更新", "http://dl.example/a")));
    auto delegate = app.launch();
    ASSERT_TRUE(app.runUntil([&] { return delegate->dl_url == "http://dl.example/a"; }));
    EXPECT_EQ(app.alert().has_value(), c.alert);
    if (c.alert) {
      EXPECT_EQ(app.alert()->message, "请更新");
    }
  }
}

// A reply without a version code still raises the alert; "x" for is_compel is no number, so it
// reads as 0 and the alert has two buttons.
TEST(VersionCheckTest, AReplyWithoutAVersionCodeRaisesTheAlert) {
  AppHarness app;
  app.server().reply(kVersionPath,
                     ScriptedReply::json(successReply(platform::Json::array(
                         {platform::Json{{"upgrade_prompt", "新版本"}, {"dl_url", "u"}, {"is_compel", "x"}}}))));
  auto delegate = app.launch();
  ASSERT_TRUE(app.runUntil([&] { return app.alert().has_value(); }));
  EXPECT_EQ(delegate->is_compel, 0) << "a value that is no number is optional";
  EXPECT_EQ(app.alert()->buttons, (std::vector<std::string>{"取消", "确定"}));
}

// With is_compel 1 there is a single button; pressing it records one exit request with code 0 and
// opens no URL.
TEST(VersionCheckTest, AForcedUpdateEndsTheAppWithoutOpeningTheDownload) {
  AppHarness app;
  app.server().reply(kVersionPath, ScriptedReply::json(versionReply("9.0", 1, "必须更新", "http://dl.example/f")));
  auto delegate = app.launch();
  ASSERT_TRUE(app.runUntil([&] { return app.alert().has_value(); }));
  EXPECT_EQ(delegate->is_compel, 1);
  EXPECT_EQ(app.alert()->title, "提示");
  EXPECT_EQ(app.alert()->message, "必须更新");
  EXPECT_EQ(app.alert()->buttons, (std::vector<std::string>{"确认"}));

  app.pressAlertButton("确认");
  EXPECT_EQ(platform::Application::shared().exitRequests(), (std::vector<int>{0}));
  EXPECT_TRUE(platform::Application::shared().openedURLs().empty());
}

// In the optional alert only the OK button opens the download URL; neither button exits the app,
// and the alert closes.
TEST(VersionCheckTest, AnOptionalUpdateOpensTheDownloadOnlyOnOK) {
  for (const char* button : {"确定", "取消"}) {
    SCOPED_TRACE(button);
    AppHarness app;
    app.server().reply(kVersionPath, ScriptedReply::json(versionReply("9.0", 0, "有新版本", "http://dl.example/o")));
    app.launch();
    ASSERT_TRUE(app.runUntil([&] { return app.alert().has_value(); }));
    app.pressAlertButton(button);
    const bool ok = std::string(button) == "确定";
    EXPECT_EQ(platform::Application::shared().openedURLs(),
              ok ? std::vector<std::string>{"http://dl.example/o"} : std::vector<std::string>{});
    EXPECT_TRUE(platform::Application::shared().exitRequests().empty());
    EXPECT_FALSE(app.alert());
  }
}

// The first request of the launch is the sign-in; the single version check carries the signed-in
// record's session in the sessionId header.
TEST(VersionCheckTest, TheCheckGoesOutAfterTheAutomaticSignInAndCarriesItsSession) {
  AppHarness app;
  launchSignedIn(app, teacherRecord("S-T7"));
  ASSERT_TRUE(app.waitForRequests(kVersionPath));
  ASSERT_TRUE(app.waitForRequests(kLabelsPath));
  auto requests = app.server().requests();
  EXPECT_EQ(requests.front().path, kSignInPath) << "the launch signs in first";
  auto checks = app.server().requestsTo(kVersionPath);
  ASSERT_EQ(checks.size(), 1u);
  EXPECT_EQ(checks[0].header("sessionId"), "S-T7");
}

// The version replies the client has received so far, by its debug log.
std::size_t versionRepliesLogged(const platform::LogCapture& log) {
  // rfind at position 0 is a prefix test for "reply "; the path is matched without its leading
  // slash and followed by "?".
  const auto lines = log.lines();
  return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
    return line.rfind("reply ", 0) == 0 && line.find(kVersionPath.substr(1) + "?") != std::string::npos;
  }));
}

// The sentinel dl_url and is_compel values show that a reply whose root is empty, null or holds no
// object leaves both untouched and raises no alert.
TEST(VersionCheckTest, AReplyWithoutANewestVersionChangesNothing) {
  platform::LogCapture log;
  AppHarness app;
  auto delegate = app.launch();
  ASSERT_TRUE(app.runUntil([&] { return delegate->dl_url == "http://dl.example/pondlet"; }));
  delegate->dl_url = "http://dl.example/kept";
  delegate->is_compel = 1;

  const std::pair<const char*, platform::Json> roots[] = {
      {"an empty list", platform::Json::array()},
      {"no root", nullptr},
      {"a row that is no object", platform::Json::array({"9.0"})},
  };
  // Starts at 1 to count the version reply of the launch itself.
  std::size_t sent = 1;
  for (const auto& [name, root] : roots) {
    SCOPED_TRACE(name);
    app.server().reply(kVersionPath, ScriptedReply::json(successReply(root)));
    delegate->getVersion();
    ++sent;
    // The labels are asked for once the client holds the version reply, so theirs
    // reaches the run loop after it: when the labels are in, the version reply has run.
    ASSERT_TRUE(app.runUntil([&] { return versionRepliesLogged(log) == sent; }));
    app.server().reply(kLabelsPath, ScriptedReply::json(successReply(sampleLabels())));
    // The labels are cleared first, so reaching two labels can only come from the new load.
    delegate->session().setLabels({});
    delegate->requestLabelType();
    ASSERT_TRUE(app.runUntil([&] { return delegate->labelArray.size() == 2; }));

    EXPECT_FALSE(app.alert());
    EXPECT_EQ(delegate->dl_url, "http://dl.example/kept");
    EXPECT_EQ(delegate->is_compel, 1);
  }
}

}  // namespace
}  // namespace apptest
