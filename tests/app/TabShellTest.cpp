// The tab shell: its three stacks and their looks, the chat tab's badge, the
// back-swipe rules and the portrait-only shell.
#include <gtest/gtest.h>

#include "LaunchRoads.h"
#include "shell/TabBarController.h"
#include "controllers/NavigationBar.h"
#include "kits/IMKit.h"

namespace apptest {
namespace {

using platform::Color;

// shell->app is a weak link back to the delegate; lock() must yield the launched delegate.
TEST(TabShellTest, ThreeStyledStacksWithTabZeroSelected) {
  AppHarness app;
  auto delegate = launchSignedIn(app, teacherRecord());
  auto shell = TabBarController::of(*delegate);
  ASSERT_TRUE(shell);
  EXPECT_EQ(shell->app.lock(), delegate);

  auto tabs = app.tabs();
  ASSERT_EQ(tabs.size(), 3u);
  EXPECT_EQ(tabs[0].title, "班级");
  EXPECT_EQ(tabs[1].title, "通讯录");
  EXPECT_EQ(tabs[2].title, "我的");
  EXPECT_TRUE(tabs[0].selected);
  EXPECT_EQ(shell->viewControllers(),
            (std::vector<std::shared_ptr<platform::ViewController>>{shell->nav1, shell->nav2, shell->nav3}));
  EXPECT_EQ(shell->nav1->tabBarItem()->imageName, "banji");
  EXPECT_EQ(shell->nav2->tabBarItem()->imageName, "tongxunlu");
  EXPECT_EQ(shell->nav3->tabBarItem()->imageName, "wode2");

  // The tab bar tint and the navigation bars' bar tint are different orange values, so each is
  // checked on its own.
  EXPECT_EQ(shell->tabBar()->tintColor(), Color::rgb(240, 133, 25));
  EXPECT_EQ(shell->tabBar()->barTintColor(), Color::white());
  for (const auto& stack : {shell->nav1, shell->nav2, shell->nav3}) {
    auto bar = stack->navigationBar();
    EXPECT_EQ(bar->titleTextAttributes(), (platform::TitleTextAttributes{platform::Font::system(20), Color::white()}));
    EXPECT_EQ(bar->tintColor(), Color::white());
    EXPECT_EQ(bar->barTintColor(), Color::rgb(234, 112, 21));
    EXPECT_EQ(bar->backgroundImage(), "daohanglan");
  }
  EXPECT_EQ(platform::Application::shared().statusBarStyle(), platform::StatusBarStyle::light);

  app.tapTab("我的");
  EXPECT_EQ(app.title(), "我的");
  app.tapTab("通讯录");
  EXPECT_EQ(app.title(), "通讯录");
  ASSERT_TRUE(app.waitForRequests(kVersionPath));
}

// The badge is private plus group unread counts; the five system messages are left out, and a zero
// sum shows no badge at all, e.g. 9 + 3 gives "12".
TEST(TabShellTest, TheChatTabsBadgeCountsUnreadChatsFromOne) {
  struct Case {
    int privateChats;
    int groups;
    std::optional<std::string> badge;
  };
  const Case cases[] = {{0, 0, std::nullopt}, {9, 3, "12"}, {100, 20, "120"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.privateChats + c.groups);
    AppHarness app;
    // The IM kit is shared, so the unread counts are set before the launch that reads them.
    auto& kit = platform::IMKit::shared();
    kit.setUnreadCount(platform::IMConversation::privateChat, c.privateChats);
    kit.setUnreadCount(platform::IMConversation::group, c.groups);
    kit.setUnreadCount(platform::IMConversation::system, 5);
    launchSignedIn(app, teacherRecord());
    EXPECT_EQ(app.tabs()[1].badge, c.badge) << "system messages do not count";
    ASSERT_TRUE(app.waitForRequests(kVersionPath));
  }
}

// The edge gesture is off on a tab root and during an animated push, on once the pushed screen has
// settled, and off again after the swipe pops back to the class hub.
TEST(TabShellTest, TheSystemBackSwipeWorksOnlyOnAPushedScreenThatHasShown) {
  AppHarness app;
  auto delegate = launchSignedIn(app, teacherRecord());
  auto stack = TabBarController::of(*delegate)->nav1;
  auto edge = stack->interactivePopGestureRecognizer();
  EXPECT_FALSE(edge->isEnabled()) << "off on a tab root";
  EXPECT_FALSE(stack->simulateBackSwipe());

  auto pushed = std::make_shared<platform::ViewController>();
  pushed->setTitle("学生考勤");
  stack->pushViewController(pushed, true);
  EXPECT_FALSE(edge->isEnabled()) << "off while the push runs";
  EXPECT_FALSE(stack->simulateBackSwipe()) << "no pop during a push";
  app.settle();
  EXPECT_EQ(app.title(), "学生考勤");
  EXPECT_TRUE(edge->isEnabled()) << "on once the pushed screen shows";
  EXPECT_TRUE(stack->simulateEdgeSwipe());
  app.settle();
  EXPECT_TRUE(showsClassHub(app));
  EXPECT_FALSE(edge->isEnabled());

  // The second push has no animation, and the full-screen swipe from the harness pops it as well.
  stack->pushViewController(std::make_shared<platform::ViewController>(), false);
  app.settle();
  EXPECT_TRUE(app.swipeBack()) << "the full-screen swipe pops a pushed screen";
  EXPECT_TRUE(showsClassHub(app));
  ASSERT_TRUE(app.waitForRequests(kVersionPath));
}

// Each tab root is tapped with the bar hidden beforehand; popping back to the first tab's root
// must show the bar again.
TEST(TabShellTest, TabRootsShowTheTabBarAgain) {
  AppHarness app;
  auto delegate = launchSignedIn(app, teacherRecord());
  auto shell = TabBarController::of(*delegate);
  for (const char* tab : {"通讯录", "我的", "班级"}) {
    SCOPED_TRACE(tab);
    shell->tabBar()->setHidden(true);  // as a pushed screen leaves it
    ASSERT_TRUE(shell->tapTab(tab));
    app.settle();
    EXPECT_FALSE(shell->tabBar()->isHidden());
  }
  auto pushed = std::make_shared<platform::ViewController>();
  shell->nav1->pushViewController(pushed, false);
  app.settle();
  shell->tabBar()->setHidden(true);
  shell->nav1->popViewController(false);
  app.settle();
  EXPECT_FALSE(shell->tabBar()->isHidden());
  ASSERT_TRUE(app.waitForRequests(kVersionPath));
}

// shouldAutorotate is false and the mask is portrait only, so rotating the device to landscape
// leaves the interface in portrait.
TEST(TabShellTest, TheShellStaysInPortrait) {
  AppHarness app;
  auto delegate = launchSignedIn(app, teacherRecord());
  EXPECT_FALSE(delegate->myTabar->shouldAutorotate());
  EXPECT_EQ(delegate->myTabar->supportedInterfaceOrientations(), platform::kOrientationMaskPortrait);
  platform::Application::shared().rotateDevice(platform::InterfaceOrientation::landscapeLeft);
  EXPECT_EQ(platform::Application::shared().interfaceOrientation(), platform::InterfaceOrientation::portrait);
  ASSERT_TRUE(app.waitForRequests(kVersionPath));
}

}  // namespace
}  // namespace apptest
