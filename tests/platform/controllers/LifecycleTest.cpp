/*
 * Checks the order of appearance callbacks as navigation, presentation, tab switches and root
 * replacement move screens. LoggingScreen entries and completion blocks write into one shared log.
 * Pushes, pops, presents and dismisses change the stack at once, but their callbacks run only when
 * runLoop turns the loop. Tab switches and root replacement run their callbacks at once.
 * showInWindow clears the launch entries so each test sees only its own steps.
 */
#include <gtest/gtest.h>

#include "ControllerTestSupport.h"
#include "controllers/NavigationController.h"
#include "controllers/TabBarController.h"

namespace platform::testing {
namespace {

class LifecycleTest : public ControllerTest {
 protected:
  std::shared_ptr<Window> showInWindow(const std::shared_ptr<ViewController>& root) {
    auto window = std::make_shared<Window>();
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    // Drops the first screen's load and appear entries.
    takeLog();
    return window;
  }
  std::function<void()> logs(std::string line) {
    // Captures the log pointer by value, so the completion can append to the log whenever the
    // transition ends.
    return [log = log, line] { log->push_back(line); };
  }
};

TEST_F(LifecycleTest, PushAndPopRunThePhonesOrderOnALaterTurn) {
  auto a = screen("A");
  auto nav = NavigationController::withRoot(a);
  auto window = showInWindow(nav);
  ASSERT_TRUE(a->isOnScreen());

  auto b = screen("B");
  nav->pushViewController(b, true, logs("pushed"));
  EXPECT_TRUE(takeLog().empty()) << "nothing happens before the loop turns";
  EXPECT_TRUE(nav->isTransitioning());
  // The stack already has B on top, though no callback has run yet.
  EXPECT_EQ(nav->topViewController(), b);
  runLoop();
  // The covered screen's disappear calls interleave with the new screen's appear calls, and the
  // completion comes last.
  EXPECT_EQ(takeLog(), (Log{"B.load", "A.willDisappear", "B.willAppear", "A.didDisappear", "B.didAppear", "pushed"}));
  EXPECT_FALSE(nav->isTransitioning());
  EXPECT_EQ(b->navigationController(), nav);
  EXPECT_EQ(window->topViewController(), b);
  EXPECT_TRUE(b->view()->isDescendantOf(*window));
  EXPECT_FALSE(a->view()->isDescendantOf(*window)) << "the covered screen's view leaves the tree";

  EXPECT_EQ(nav->popViewController(false, logs("popped")), b);
  EXPECT_TRUE(takeLog().empty());
  runLoop();
  EXPECT_EQ(takeLog(), (Log{"B.willDisappear", "A.willAppear", "B.didDisappear", "A.didAppear", "popped"}));
  EXPECT_EQ(b->navigationController(), nullptr);
  EXPECT_EQ(window->topViewController(), a);

  // With only the root left, nothing pops and the completion never runs.
  EXPECT_EQ(nav->popViewController(true, logs("never")), nullptr) << "the root does not pop";
  runLoop();
  EXPECT_TRUE(takeLog().empty());
}

TEST_F(LifecycleTest, PopToRootAndTwoPushesInOneTurnShowOnlyTheLastScreen) {
  auto a = screen("A");
  auto nav = NavigationController::withRoot(a);
  auto window = showInWindow(nav);
  auto b = screen("B");
  auto c = screen("C");
  nav->pushViewController(b, true);
  nav->pushViewController(c, true);
  runLoop();
  // B was pushed and covered in the same turn, so it never loads or appears. Only A and C take
  // part, though the stack holds all three.
  EXPECT_EQ(takeLog(), (Log{"C.load", "A.willDisappear", "C.willAppear", "A.didDisappear", "C.didAppear"}));
  EXPECT_EQ(nav->viewControllers().size(), 3u);

  auto popped = nav->popToRootViewController(true);
  // Returned in stack order at once, before the loop runs.
  EXPECT_EQ(popped, (std::vector<std::shared_ptr<ViewController>>{b, c}));
  runLoop();
  // Only the top screen C disappears; B was never shown and gets no calls.
  EXPECT_EQ(takeLog(), (Log{"C.willDisappear", "A.willAppear", "C.didDisappear", "A.didAppear"}));
}

TEST_F(LifecycleTest, PresentAndDismissOverATabShellReachTheScreensShown) {
  auto a = screen("A");
  auto c = screen("C");
  auto navA = NavigationController::withRoot(a);
  auto navC = NavigationController::withRoot(c);
  auto tabs = std::make_shared<TabBarController>();
  tabs->setViewControllers({navA, navC});
  auto window = showInWindow(tabs);
  ASSERT_TRUE(a->isOnScreen());
  EXPECT_FALSE(c->isViewLoaded()) << "an unselected tab loads nothing";

  auto p = screen("P");
  auto modal = NavigationController::withRoot(p);
  a->presentViewController(modal, true, logs("presented"));
  EXPECT_TRUE(takeLog().empty());
  EXPECT_EQ(a->presentedViewController(), modal);
  // A sits inside navA inside tabs, and the presenting controller is tabs.
  EXPECT_EQ(p->presentingViewController(), tabs) << "the outermost container presents";
  runLoop();
  EXPECT_EQ(takeLog(),
            (Log{"P.load", "A.willDisappear", "P.willAppear", "A.didDisappear", "P.didAppear", "presented"}));
  EXPECT_EQ(window->topViewController(), p);
  // The presented container's view is now the window's first subview.
  EXPECT_EQ(window->subviews().front(), modal->view());

  auto q = screen("Q");
  a->presentViewController(q, false, logs("second present"));
  runLoop();
  // No callbacks and no completion: the second present is dropped whole.
  EXPECT_TRUE(takeLog().empty()) << "a container that already presents refuses another";

  p->dismissViewController(true, logs("dismissed"));
  // The link is cleared at once, before the loop runs the callbacks.
  EXPECT_EQ(a->presentedViewController(), nullptr);
  runLoop();
  EXPECT_EQ(takeLog(), (Log{"P.willDisappear", "A.willAppear", "P.didDisappear", "A.didAppear", "dismissed"}));
  EXPECT_EQ(window->topViewController(), a);
  EXPECT_EQ(window->subviews().front(), tabs->view()) << "the root's view is the window's first subview again";
  EXPECT_EQ(p->presentingViewController(), nullptr);

  a->dismissViewController(false, logs("nothing to dismiss"));
  runLoop();
  // Even with nothing presented, the completion is called.
  EXPECT_EQ(takeLog(), (Log{"nothing to dismiss"})) << "the completion still runs once";
}

TEST_F(LifecycleTest, DismissingAChainSkipsTheCoveredMiddleScreen) {
  auto root = screen("R");
  auto window = showInWindow(root);
  auto first = screen("M1");
  auto second = screen("M2");
  root->presentViewController(first, true);
  runLoop();
  first->presentViewController(second, true);
  runLoop();
  EXPECT_EQ(window->topViewController(), second);
  takeLog();

  // Dismissing from the root ends both presentations. M1 was already covered and gets no calls.
  root->dismissViewController(true, logs("dismissed"));
  runLoop();
  EXPECT_EQ(takeLog(), (Log{"M2.willDisappear", "R.willAppear", "M2.didDisappear", "R.didAppear", "dismissed"}));
  EXPECT_EQ(first->presentedViewController(), nullptr);
  EXPECT_EQ(window->subviews().front(), root->view());
}

TEST_F(LifecycleTest, TabSwitchRunsAtOnceAndAsksTheDelegate) {
  struct Refuser : TabBarControllerDelegate {
    bool allow = true;
    int selected = 0;
    bool shouldSelectViewController(TabBarController&, ViewController&) override { return allow; }
    void didSelectViewController(TabBarController&, ViewController&) override { ++selected; }
  };
  auto a = screen("A");
  auto c = screen("C");
  auto tabs = std::make_shared<TabBarController>();
  auto navA = NavigationController::withRoot(a);
  auto navC = NavigationController::withRoot(c);
  navA->tabBarItem()->title = "班级";
  navC->tabBarItem()->title = "我的";
  tabs->setViewControllers({navA, navC});
  auto delegate = std::make_shared<Refuser>();
  tabs->setDelegate(delegate);
  auto window = showInWindow(tabs);

  EXPECT_TRUE(tabs->tapTab("我的"));
  // Unlike a push, tapTab runs the whole switch before it returns.
  EXPECT_EQ(takeLog(), (Log{"C.load", "A.willDisappear", "C.willAppear", "A.didDisappear", "C.didAppear"}));
  EXPECT_EQ(tabs->tabBar()->selectedIndex(), 1u);
  EXPECT_EQ(delegate->selected, 1);
  EXPECT_EQ(window->topViewController(), c);

  delegate->allow = false;
  // The refusing delegate stops a tap by index, and a title no tab has fails as well.
  EXPECT_FALSE(tabs->tapTab(std::size_t{0}));
  EXPECT_FALSE(tabs->tapTab("none"));
  EXPECT_TRUE(takeLog().empty());
  EXPECT_EQ(tabs->selectedIndex(), 1u);

  tabs->setSelectedIndex(0);  // from code: no questions asked
  EXPECT_EQ(takeLog(), (Log{"C.willDisappear", "A.willAppear", "C.didDisappear", "A.didAppear"}));
}

TEST_F(LifecycleTest, PushedScreensHideTheTabBarAndChooseTheNavigationBar) {
  auto root = screen("Root");
  auto nav = NavigationController::withRoot(root);
  auto tabs = std::make_shared<TabBarController>();
  tabs->setViewControllers({nav});
  auto window = showInWindow(tabs);
  EXPECT_FALSE(tabs->tabBar()->isHidden());
  // The root fills the whole 320 x 568 screen.
  EXPECT_EQ(root->view()->frame(), Rect(0, 0, 320, 568)) << "extends under the bar by default";

  auto detail = screen("Detail");
  detail->setHidesBottomBarWhenPushed(true);
  detail->setEdgesForExtendedLayout(kRectEdgeLeft | kRectEdgeBottom | kRectEdgeRight);
  nav->pushViewController(detail, true);
  runLoop();
  EXPECT_TRUE(tabs->tabBar()->isHidden());
  // The top edge is left out, so the view starts under the 64-point bar. With the tab bar hidden
  // it runs to the bottom: 568 - 64 = 504.
  EXPECT_EQ(detail->view()->frame(), Rect(0, 64, 320, 504)) << "starts below the shown bar";

  auto signIn = screen("SignIn");
  signIn->setPrefersNavigationBarHidden(true);
  nav->pushViewController(signIn, false);
  runLoop();
  EXPECT_TRUE(nav->isNavigationBarHidden());
  // SignIn did not ask to hide the tab bar, yet the bar stays hidden above Detail.
  EXPECT_TRUE(tabs->tabBar()->isHidden()) << "stays hidden above a screen that hid it";

  nav->popToRootViewController(true);
  runLoop();
  EXPECT_FALSE(nav->isNavigationBarHidden());
  EXPECT_FALSE(tabs->tabBar()->isHidden());
}

TEST_F(LifecycleTest, ReplacingTheRootSwapsTheScreensAtOnce) {
  auto first = screen("First");
  auto window = showInWindow(first);
  EXPECT_EQ(window->subviews().front(), first->view());
  auto second = screen("Second");
  window->setRootViewController(second);
  // The swap runs without a turn of the loop.
  EXPECT_EQ(takeLog(), (Log{"Second.load", "First.willDisappear", "Second.willAppear", "First.didDisappear",
                            "Second.didAppear"}));
  EXPECT_EQ(window->subviews().size(), 1u);
  EXPECT_EQ(window->subviews().front(), second->view());
  EXPECT_EQ(Application::shared().keyWindow(), window);
}

}  // namespace
}  // namespace platform::testing
