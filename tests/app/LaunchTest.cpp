// The launch's first screen: the sign-in screen, the tab shell after an automatic
// sign-in, or the tab shell under the retry alert.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "LaunchRoads.h"
#include "shell/TabBarController.h"
#include "controllers/NavigationController.h"
#include "core/DebugLog.h"
#include "kits/IMKit.h"

namespace apptest {
namespace {

using platform::ScriptedReply;

// True only when a shell exists and is the window's root view controller; the retry tests use it
// to show the shell stays in place.
bool shellIsRoot(AppDelegate& app) {
  return app.myTabar && app.window->rootViewController() == app.myTabar;
}

TEST(LaunchTest, NothingSavedShowsTheSignInScreenAndSendsOnlyTheVersionCheck) {
  AppHarness app;
  auto delegate = app.launch();
  EXPECT_TRUE(showsSignInScreen(app));
  EXPECT_TRUE(delegate->window->isKeyWindow());
  EXPECT_FALSE(delegate->myTabar);
  EXPECT_FALSE(delegate->userInfo);
  // The root must be a navigation controller holding the sign-in screen, styled with a white
  // 20-point title, white tint and the daohanglan background.
  auto stack = std::dynamic_pointer_cast<platform::NavigationController>(delegate->window->rootViewController());
  ASSERT_TRUE(stack) << "the sign-in screen is the root of its own stack";
  EXPECT_EQ(stack->navigationBar()->titleTextAttributes(),
            (platform::TitleTextAttributes{platform::Font::system(20), platform::Color::white()}));
  EXPECT_EQ(stack->navigationBar()->tintColor(), platform::Color::white());
  EXPECT_EQ(stack->navigationBar()->backgroundImage(), "daohanglan");
  ASSERT_TRUE(app.waitForRequests(kVersionPath));
  auto requests = app.server().requests();
  // With nothing saved, the version check is the only request, with fixed parameters and no
  // session header.
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].path, kVersionPath);
  EXPECT_EQ(requests[0].rawQuery, "platform_type=3&version_type=2");
  EXPECT_FALSE(requests[0].header("sessionId")) << "no session yet";
}

TEST(LaunchTest, ATeacherSignsInAgainWithoutLoadingClasses) {
  AppHarness app;
  app.server().reply(kLabelsPath, ScriptedReply::json(successReply(sampleLabels())));
  // launchSignedIn gives the teacher session S-T1, which the later requests must carry.
  auto delegate = launchSignedIn(app, teacherRecord("S-T1"));

  ASSERT_TRUE(delegate->userInfo);
  EXPECT_EQ(delegate->userInfo->teacher_name, "林晓雯");
  EXPECT_TRUE(showsClassHub(app));
  auto signIns = app.server().requestsTo(kSignInPath);
  ASSERT_EQ(signIns.size(), 1u);
  // Parameters go in the order phone, password, role; roleType 2 belongs to the teacher record
  // here.
  EXPECT_EQ(signIns[0].rawQuery, "phone_number=13800000001&login_password=123456&roleType=2");
  EXPECT_FALSE(signIns[0].header("sessionId")) << "the launch's sign-in sends only the signature";
  EXPECT_TRUE(signIns[0].header("sign"));

  // Labels load after the sign-in; the test waits for the two sample labels.
  ASSERT_TRUE(app.runUntil([&] { return delegate->labelArray.size() == 2; }));
  ASSERT_TRUE(app.waitForRequests(kVersionPath));
  auto labels = app.server().requestsTo(kLabelsPath);
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(labels[0].header("sessionId"), "S-T1");
  EXPECT_EQ(app.countOf(kClassesPath), 0u) << "teachers work on their own class";
  EXPECT_TRUE(delegate->classArray.empty());

  auto& kit = platform::IMKit::shared();
  kit.waitUntilIdle();
  // The third IM call, after start and setSources, connects with the teacher's token.
  EXPECT_EQ(kit.callTexts()[2], "connect(tok-teacher)");
  // The avatar address is the base URL plus the record's face path, and the current user and the
  // cache both hold that same entry.
  const platform::IMUserInfo me{"201", "林晓雯", app.server().baseURL() + "upload/face/201.jpg"};
  EXPECT_EQ(kit.currentUserInfo(), me);
  EXPECT_EQ(kit.cachedUserInfo("201"), me);
}

TEST(LaunchTest, ADirectorSignsInAgainAndTheServersClassesReplaceTheStoredOnes) {
  AppHarness app;
  {
    model::Store store(app.documentsPath());
    TRClass stored;
    stored.class_id = "900";
    stored.class_name = "旧班";
    ASSERT_TRUE(store.save(stored));
  }
  // Delayed 300 ms, so the stored class can be seen before the server's list arrives.
  app.server().reply(kClassesPath,
                     ScriptedReply::json(successReply(sampleClasses())).after(std::chrono::milliseconds(300)));
  auto delegate = launchSignedIn(app, directorRecord("S-D1"));

  ASSERT_EQ(delegate->classArray.size(), 1u) << "the stored classes until the server answers";
  EXPECT_EQ(delegate->classArray[0].class_name, "旧班");
  // Three after the reply, not four: the server's list replaces the stored class rather than
  // joining it.
  ASSERT_TRUE(app.runUntil([&] { return delegate->classArray.size() == 3; }));
  EXPECT_EQ(delegate->classArray[0].class_name, "小一班");
  EXPECT_EQ(delegate->classArray[2].class_id, "303");

  auto classes = app.server().requestsTo(kClassesPath);
  ASSERT_EQ(classes.size(), 1u);
  // No query string at all, not merely an empty one.
  EXPECT_FALSE(classes[0].hasQuery) << "the class list takes no parameters";
  EXPECT_EQ(classes[0].header("sessionId"), "S-D1");
  ASSERT_TRUE(app.waitForRequests(kLabelsPath));
  ASSERT_TRUE(app.waitForRequests(kVersionPath));

  auto& kit = platform::IMKit::shared();
  kit.waitUntilIdle();
  const platform::IMUserInfo me{"9", "陈淑兰", app.server().baseURL() + "upload/face/d9.jpg"};
  EXPECT_EQ(kit.currentUserInfo(), me);
}

TEST(LaunchTest, ARefusedSignInShowsTheServersMessageOverTheSignInScreen) {
  AppHarness app;
  // A saved sign-in makes the launch try an automatic sign-in, which the server refuses.
  app.saveSignIns({signIn("13800000001", "wrong", "2")});
  app.server().reply(kSignInPath, ScriptedReply::json(failureReply("用户名或密码错误")));
  auto delegate = app.launch();

  EXPECT_TRUE(showsSignInScreen(app));
  EXPECT_FALSE(delegate->userInfo);
  EXPECT_FALSE(delegate->myTabar);
  ASSERT_TRUE(app.hud());
  EXPECT_EQ(app.hud()->text, "用户名或密码错误");
  EXPECT_EQ(delegate->hud->superview(), delegate->window) << "the toast is over the whole window";
  app.advance(1000);
  EXPECT_FALSE(app.hud());
  ASSERT_TRUE(app.waitForRequests(kVersionPath));
  // A refused sign-in loads no labels.
  EXPECT_EQ(app.countOf(kLabelsPath), 0u);
}

TEST(LaunchTest, ASignInReplyWithoutARecordIsAServerFaultAndChangesNothing) {
  // Each root counts as no record: absent, an empty array, an array whose item is not an object,
  // and an object in place of an array.
  const platform::Json roots[] = {
      platform::Json(),
      platform::Json::array(),
      platform::Json::array({"not a record"}),
      platform::Json::object({{"sessionId", "S"}}),
  };
  for (const auto& root : roots) {
    SCOPED_TRACE(root.dump());
    AppHarness app;
    app.saveSignIns({signIn("13800000001", "123456", "2")});
    platform::Json reply{{"resultCode", 1}, {"message", "登录成功"}};
    // A null root means the key is left out of the reply.
    if (!root.is_null()) reply["root"] = root;
    app.server().reply(kSignInPath, ScriptedReply::json(reply.dump()));
    auto delegate = app.launch();

    EXPECT_TRUE(showsSignInScreen(app));
    EXPECT_FALSE(delegate->userInfo);
    EXPECT_FALSE(delegate->myTabar);
    ASSERT_TRUE(app.hud());
    EXPECT_EQ(app.hud()->text, "服务器异常");
    app.advance(1000);
    platform::IMKit::shared().waitUntilIdle();
    // rfind from position 0 tests for a connect prefix; no such call may appear after a reply
    // without a record.
    for (const auto& call : platform::IMKit::shared().callTexts()) EXPECT_NE(call.rfind("connect", 0), 0u) << call;
  }
}

TEST(LaunchTest, ASavedPasswordWithAmpersandHashAndSpaceReachesTheServerWhole) {
  AppHarness app;
  app.saveSignIns({signIn("13800000001", "a&b#c d=1", "2")});
  app.server().reply(kSignInPath, ScriptedReply::json(signInReply(teacherRecord())));
  auto delegate = app.launch();

  auto signIns = app.server().requestsTo(kSignInPath);
  ASSERT_EQ(signIns.size(), 1u);
  // Each reserved character is percent-encoded: & as %26, # as %23, space as %20 and = as %3D.
  EXPECT_EQ(signIns[0].rawQuery, "phone_number=13800000001&login_password=a%26b%23c%20d%3D1&roleType=2");
  EXPECT_TRUE(delegate->userInfo);
}

TEST(LaunchTest, NoAnswerInTimeShowsTheShellUnderTheRetryAlertAndOKSignsInAgain) {
  // A 300 ms request timeout against a reply held back 3 s makes the launch's sign-in time out.
  AppHarness app(AppHarnessOptions().withRequestTimeout(std::chrono::milliseconds(300)));
  app.saveSignIns({signIn("13800000002", "123456", "3")});
  app.server().reply(kSignInPath, ScriptedReply::json(signInReply(directorRecord())).after(std::chrono::seconds(3)));
  auto delegate = app.launch();

  // The shell is shown and made root even though no session exists.
  ASSERT_TRUE(shellIsRoot(*delegate));
  EXPECT_FALSE(delegate->userInfo) << "the shell stands without a session";
  ASSERT_TRUE(app.alert());
  EXPECT_EQ(app.alert()->title, "提示");
  EXPECT_EQ(app.alert()->message, "自动登录失败,请重新登录");
  EXPECT_EQ(app.alert()->buttons, (std::vector<std::string>{"取消", "确定"}));

  auto shell = delegate->myTabar;
  // The reply waits a little so that the loading look can be read before it comes.
  app.server().reply(kSignInPath, ScriptedReply::json(signInReply(directorRecord("S-AGAIN"))).after(std::chrono::milliseconds(200)));
  app.pressAlertButton("确定");
  // Pressing OK shows the loading HUD at once, while the 200 ms reply is still pending.
  ASSERT_TRUE(app.hud());
  EXPECT_EQ(app.hud()->text, "正在登录...");
  ASSERT_TRUE(app.runUntil([&] { return delegate->userInfo.has_value(); }));
  EXPECT_FALSE(app.hud()) << "the loading HUD goes with the reply";
  EXPECT_EQ(delegate->userInfo->sessionId, "S-AGAIN");
  EXPECT_EQ(delegate->myTabar, shell) << "the shell stays the window's root";
  EXPECT_TRUE(shellIsRoot(*delegate));

  auto signIns = app.server().requestsTo(kSignInPath);
  ASSERT_EQ(signIns.size(), 2u);
  // The retry sends the same values with the password first, in a different order from the
  // launch's sign-in.
  EXPECT_EQ(signIns[1].rawQuery, "login_password=123456&phone_number=13800000002&roleType=3")
      << "the retry is an ordinary request";
  ASSERT_TRUE(app.waitForRequests(kClassesPath));
  // The director's classes load with the session from the retry.
  EXPECT_EQ(app.server().requestsTo(kClassesPath)[0].header("sessionId"), "S-AGAIN");
  ASSERT_TRUE(app.waitForRequests(kLabelsPath));
  ASSERT_TRUE(app.waitForRequests(kVersionPath));
}

TEST(LaunchTest, ARetryThatFailsAgainOffersTheAlertAgainOrTheSignInScreen) {
  struct Case {
    const char* what;
    ScriptedReply reply;
    bool alertAgain;
    const char* toast;
  };
  // A dropped retry brings the alert back with the shell still root; a refusal, or a success
  // without a record, goes to the sign-in screen with the matching toast.
  const Case cases[] = {
      {"no connection", ScriptedReply::dropped(), true, nullptr},
      {"refused", ScriptedReply::json(failureReply("用户名或密码错误")), false, "用户名或密码错误"},
      {"no record", ScriptedReply::json(successReply(platform::Json::array())), false, "服务器异常"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AppHarness app(AppHarnessOptions().withRequestTimeout(std::chrono::milliseconds(300)));
    app.saveSignIns({signIn("13800000001", "123456", "2")});
    // The launch's own sign-in is dropped, so the alert is up before each case's reply is
    // scripted.
    app.server().reply(kSignInPath, ScriptedReply::dropped());
    auto delegate = app.launch();
    ASSERT_TRUE(app.alert());
    app.server().reply(kSignInPath, c.reply);
    app.pressAlertButton("确定");
    if (c.alertAgain) {
      ASSERT_TRUE(app.runUntil([&] { return app.alert().has_value(); }));
      EXPECT_EQ(app.alert()->message, "自动登录失败,请重新登录");
      EXPECT_FALSE(app.hud());
      EXPECT_TRUE(shellIsRoot(*delegate));
    } else {
      ASSERT_TRUE(app.runUntil([&] { return showsSignInScreen(app); }));
      ASSERT_TRUE(app.hud());
      EXPECT_EQ(app.hud()->text, c.toast);
      EXPECT_FALSE(delegate->userInfo);
      app.advance(1000);
    }
    ASSERT_TRUE(app.waitForRequests(kVersionPath));
  }
}

// With a saved sign-in, both replies of the launch come nested far too deeply: the
// synchronous sign-in's reads as no answer (the retry alert), the version check's as
// a transport error on the network thread, and the app goes on.
TEST(LaunchTest, RepliesNestedTooDeeplyAreNoAnswers) {
  platform::LogCapture log;
  AppHarness app;
  app.saveSignIns({signIn("13800000001", "123456", "2")});
  // 100000 opening brackets, then as many closing ones, nested deeper than the reply parser
  // accepts.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  app.server().reply(kSignInPath,
                     ScriptedReply::json(R"({"resultCode":1,"root":[{"sessionId":"S-DEEP","x":)" + deep + "}]}"));
  app.server().reply(kVersionPath, ScriptedReply::json(R"({"resultCode":0,"message":)" + deep + R"(,"root":[]})"));
  auto delegate = app.launch();

  ASSERT_TRUE(app.alert());
  EXPECT_EQ(app.alert()->message, "自动登录失败,请重新登录");
  EXPECT_FALSE(delegate->userInfo);
  ASSERT_TRUE(app.waitForRequests(kVersionPath));
  // Counts the log lines that report a body nested too deep.
  auto refusals = [&] {
    auto lines = log.lines();
    return std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
      return line.starts_with("request failed: body nested deeper than");
    });
  };
  // Exactly two: one for the sign-in reply and one for the version check's.
  EXPECT_TRUE(app.runUntil([&] { return refusals() == 2; })) << "the sign-in's and the version check's";
}

}  // namespace
}  // namespace apptest
