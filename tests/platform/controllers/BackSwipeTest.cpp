/*
 * Checks the two back gestures of a navigation controller shown in a window: the full-screen swipe
 * and the edge swipe. Each pops only once a pushed screen has settled. Each can be turned off by
 * its recognizer's enabled flag, and the edge swipe also by its delegate.
 */
#include <gtest/gtest.h>

#include "ControllerTestSupport.h"
#include "controllers/NavigationController.h"

namespace platform::testing {
namespace {

class BackSwipeTest : public ControllerTest {
 protected:
  void SetUp() override {
    // The base set-up resets the clock and the application before the navigation stack is built.
    ControllerTest::SetUp();
    nav = NavigationController::withRoot(screen("Root"));
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
  }
  std::shared_ptr<Window> window = std::make_shared<Window>();
  std::shared_ptr<NavigationController> nav;
};

TEST_F(BackSwipeTest, FullscreenSwipePopsOnlyASettledPushedScreen) {
  EXPECT_FALSE(nav->simulateBackSwipe()) << "root only";

  nav->pushViewController(screen("Pushed"), true);
  EXPECT_FALSE(nav->simulateBackSwipe()) << "while the push is under way";
  runLoop();
  EXPECT_TRUE(nav->simulateBackSwipe());
  // The first swipe started a pop, and a second is refused until runLoop finishes it.
  EXPECT_FALSE(nav->simulateBackSwipe()) << "while the pop is under way";
  runLoop();
  EXPECT_EQ(nav->viewControllers().size(), 1u);

  nav->pushViewController(screen("Again"), false);
  runLoop();
  nav->fullscreenPopGestureRecognizer()->setEnabled(false);
  EXPECT_FALSE(nav->simulateBackSwipe());
  EXPECT_EQ(nav->viewControllers().size(), 2u);
}

TEST_F(BackSwipeTest, EdgeSwipeHonoursItsFlagAndDelegate) {
  struct Gate : GestureRecognizerDelegate {
    bool open = true;
    // Closing the gate refuses the edge swipe even while its recognizer is enabled.
    bool shouldBegin(GestureRecognizer&) override { return open; }
  };
  auto gate = std::make_shared<Gate>();
  nav->interactivePopGestureRecognizer()->setDelegate(gate);
  nav->pushViewController(screen("Pushed"), true);
  runLoop();

  nav->interactivePopGestureRecognizer()->setEnabled(false);
  EXPECT_FALSE(nav->simulateEdgeSwipe());
  nav->interactivePopGestureRecognizer()->setEnabled(true);
  gate->open = false;
  EXPECT_FALSE(nav->simulateEdgeSwipe());
  gate->open = true;
  EXPECT_TRUE(nav->simulateEdgeSwipe());
  runLoop();
  EXPECT_EQ(nav->viewControllers().size(), 1u);
}

}  // namespace
}  // namespace platform::testing
