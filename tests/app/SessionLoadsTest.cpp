// What a new session loads: the director's classes and the evaluation labels, and the
// retry alerts of their transport errors.
#include <gtest/gtest.h>

#include "LaunchRoads.h"

namespace apptest {
namespace {

using platform::ScriptedReply;

// The first reply from sampleLabels gives two labels; the second reply has one label, so a size of
// 1 proves the list was replaced, not appended to.
TEST(SessionLoadsTest, ASecondLabelLoadReplacesTheList) {
  AppHarness app;
  app.server().reply(kLabelsPath, ScriptedReply::json(successReply(sampleLabels())));
  auto delegate = launchSignedIn(app, teacherRecord());
  ASSERT_TRUE(app.runUntil([&] { return delegate->labelArray.size() == 2; }));

  app.server().reply(kLabelsPath, ScriptedReply::json(successReply(platform::Json::array(
                                      {platform::Json{{"label_id", "7"}, {"label_name", "爱阅读"}, {"sn", "1"}}}))));
  delegate->requestLabelType();
  ASSERT_TRUE(app.runUntil([&] { return delegate->labelArray.size() == 1; }));
  EXPECT_EQ(delegate->labelArray[0].label_name, "爱阅读");
  // Every test in these files ends by waiting until the launch's version check request has gone
  // out.
  ASSERT_TRUE(app.waitForRequests(kVersionPath));
}

// Each case fails one path with HTTP 500; the two alerts share the cancel button and differ in
// their retry label.
TEST(SessionLoadsTest, TransportErrorsRaiseRetryAlertsAndOnlyTheirSecondButtonRetries) {
  struct Case {
    const char* path;
    const char* message;
    const char* retry;
  };
  const Case cases[] = {
      {"/Class_getClassList.do", "获取班级信息失败,请重试", "确定"},
      {"/Growth_getEvaluateLabelList.do", "获取标签失败", "确认"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    AppHarness app;
    app.server().reply(c.path, ScriptedReply::error(500));
    auto delegate = launchSignedIn(app, directorRecord());
    ASSERT_TRUE(app.runUntil([&] { return app.alert().has_value(); }));
    EXPECT_EQ(app.alert()->title, "提示");
    EXPECT_EQ(app.alert()->message, c.message);
    EXPECT_EQ(app.alert()->buttons, (std::vector<std::string>{"取消", c.retry}));

    // After cancel, both loads are started again to raise a fresh alert; before records the
    // request count, so one more request proves the retry button resent it.
    app.pressAlertButton("取消");
    EXPECT_FALSE(app.alert());
    delegate->getClass();
    delegate->requestLabelType();
    ASSERT_TRUE(app.runUntil([&] { return app.alert().has_value(); }));
    const std::size_t before = app.countOf(c.path);
    // The reply is switched to a success before the retry is pressed.
    app.server().reply(c.path, ScriptedReply::json(successReply(sampleClasses())));
    app.pressAlertButton(c.retry);
    ASSERT_TRUE(app.waitForRequests(c.path, before + 1));
    ASSERT_TRUE(app.waitForRequests(kVersionPath));
  }
}

// A refusal reply leaves both lists empty, and runUntil returning false shows that neither an
// alert nor a HUD appeared within 300.
TEST(SessionLoadsTest, RefusedLoadsAreSilentAndKeepTheLists) {
  AppHarness app;
  app.server().reply(kClassesPath, ScriptedReply::json(failureReply("无权限")));
  app.server().reply(kLabelsPath, ScriptedReply::json(failureReply("无权限")));
  auto delegate = launchSignedIn(app, directorRecord());
  ASSERT_TRUE(app.waitForRequests(kClassesPath));
  ASSERT_TRUE(app.waitForRequests(kLabelsPath));
  ASSERT_TRUE(app.waitForRequests(kVersionPath));
  EXPECT_FALSE(app.runUntil([&] { return app.alert().has_value() || app.hud().has_value(); }, 300));
  EXPECT_TRUE(delegate->classArray.empty());
  EXPECT_TRUE(delegate->labelArray.empty());
}

}  // namespace
}  // namespace apptest
