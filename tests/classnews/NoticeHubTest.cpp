// The class hub's ways to the notices: the "通知" button of both roles with the edge
// swipe back switched on, and the two actions nothing sends in this edition.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "NoticeKit.h"
#include "classnews/SendBigViewController.h"
#include "controllers/NavigationController.h"
#include "shell/ClassViewController.h"
#include "shell/TabBarController.h"

namespace {

using apptest::AppHarness;
using platform::Json;

// Signs in as `record`; the notice lists answer with no rows.
void launch(AppHarness& app, const Json& record) {
  app.server().setDefaultReply(noticetest::rowsReply(Json::array()));
  apptest::launchSignedIn(app, record);
}

std::shared_ptr<ClassViewController> hubOf(AppHarness& app) {
  return std::dynamic_pointer_cast<ClassViewController>(TabBarController::of(app.app())->nav1->viewControllers().at(0));
}

TEST(NoticeHub, TheNoticesButtonOpensTheNoticesForBothRolesWithTheEdgeSwipeOn) {
  for (const Json& record : {apptest::teacherRecord(), apptest::directorRecord()}) {
    SCOPED_TRACE(record.dump());
    AppHarness app;
    launch(app, record);
    auto stack = TabBarController::of(app.app())->nav1;
    stack->interactivePopGestureRecognizer()->setEnabled(false);
    app.tap("通知");
    auto screen = std::dynamic_pointer_cast<InformViewController>(app.topScreen());
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->hidesBottomBarWhenPushed());
    EXPECT_TRUE(stack->interactivePopGestureRecognizer()->isEnabled());
    EXPECT_FALSE(stack->interactivePopGestureRecognizer()->delegate());
    EXPECT_TRUE(app.swipeBack()) << "the edge swipe takes the person back to the hub";
    app.advance(1000);
    EXPECT_TRUE(apptest::showsClassHub(app));
  }
}

TEST(NoticeHub, PushOpensTheNoticesForATeacherAndTheSentNoticesForADirector) {
  for (const auto& c : noticetest::bothRoles()) {
    SCOPED_TRACE(c.name);
    AppHarness app;
    launch(app, c.record);
    hubOf(app)->push();
    app.settle();
    auto top = app.topScreen();
    EXPECT_EQ(static_cast<bool>(std::dynamic_pointer_cast<InformViewController>(top)), c.teacher);
    EXPECT_EQ(static_cast<bool>(std::dynamic_pointer_cast<SendBigViewController>(top)), !c.teacher);
    EXPECT_TRUE(top->hidesBottomBarWhenPushed());
  }
}

// The notices hide the tab bar themselves, whichever road pushes them.
TEST(NoticeHub, InformNavButtonOpensTheNoticesWithTheTabBarHidden) {
  AppHarness app;
  launch(app, apptest::directorRecord());
  hubOf(app)->InformNavButton();
  app.settle();
  auto screen = std::dynamic_pointer_cast<InformViewController>(app.topScreen());
  ASSERT_TRUE(screen);
  EXPECT_TRUE(app.app().myTabar->tabBar()->isHidden());
  EXPECT_TRUE(app.swipeBack());
  app.advance(1000);
  EXPECT_TRUE(apptest::showsClassHub(app));
  EXPECT_FALSE(app.app().myTabar->tabBar()->isHidden()) << "back on the hub the tab bar shows again";
}

}  // namespace
