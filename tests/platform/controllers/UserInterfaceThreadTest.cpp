// Views and screens touched off the user-interface thread stop a debug build at the
// place of the touch.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "ControllerTestSupport.h"
#include "controllers/NavigationController.h"
#include "views/Button.h"
#include "views/ImageView.h"
#include "views/Label.h"

namespace platform::testing {
namespace {

// A shown stack with a few views, and a screen and a view held only here.
struct Scene {
  std::shared_ptr<Log> log = std::make_shared<Log>();
  // Both logging screens share one log.
  std::shared_ptr<LoggingScreen> top = std::make_shared<LoggingScreen>("A", log);
  std::shared_ptr<NavigationController> nav = NavigationController::withRoot(top);
  std::shared_ptr<Window> window = std::make_shared<Window>();
  std::shared_ptr<Label> label = std::make_shared<Label>();
  std::shared_ptr<Button> button = std::make_shared<Button>();
  std::shared_ptr<ImageView> image = std::make_shared<ImageView>(std::nullopt);
  // Held only by the scene and never shown, so resetting it runs its destructor.
  std::shared_ptr<LoggingScreen> other = std::make_shared<LoggingScreen>("B", log);
  // Has no superview, so the scene's pointer is its only owner and reset destroys it.
  std::shared_ptr<View> lone = std::make_shared<View>();

  Scene() {
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
    for (const auto& view : {std::static_pointer_cast<View>(label), std::static_pointer_cast<View>(button),
                             std::static_pointer_cast<View>(image)}) {
      top->view()->addSubview(view);
    }
    // Runs pending main-loop work so the scene is settled before a case touches it.
    RunLoop::main().runUntilIdle();
  }
};

class UserInterfaceThreadTest : public ControllerTest {
 protected:
  void SetUp() override {
    // The threadsafe style starts the death-test child afresh instead of forking a process that
    // already runs threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ControllerTest::SetUp();
  }
};

// Runs touch on a new thread and waits for it, so the call happens off the loop thread while the
// scene stays alive.
void offTheLoop(const std::function<void()>& touch) { std::thread(touch).join(); }

TEST_F(UserInterfaceThreadTest, EachTouchOffTheLoopStopsAtItsPlace) {
  struct Case {
    std::string where;
    std::function<void(Scene&)> touch;
  };
  // Each name is the place the check reports: addSubview is expected to report
  // View::insertSubview, and releasing the last owner reports the destructor.
  const std::vector<Case> table = {
      {"View::setFrame", [](Scene& s) { s.label->setFrame({0, 0, 10, 10}); }},
      {"View::setHidden", [](Scene& s) { s.label->setHidden(true); }},
      {"View::setAlpha", [](Scene& s) { s.label->setAlpha(0.5); }},
      {"View::insertSubview", [](Scene& s) { s.label->addSubview(s.lone); }},
      {"View::removeFromSuperview", [](Scene& s) { s.button->removeFromSuperview(); }},
      {"Label::setText", [](Scene& s) { s.label->setText("new"); }},
      {"Button::setTitle", [](Scene& s) { s.button->setTitle("new"); }},
      {"ImageView::setImage", [](Scene& s) { s.image->setImage(Image::named("touxiang2")); }},
      {"View::~View", [](Scene& s) { s.lone.reset(); }},
      {"ViewController::view", [](Scene& s) { s.other->view(); }},
      {"NavigationController::pushViewController", [](Scene& s) { s.nav->pushViewController(s.other, false); }},
      {"NavigationController::popViewController", [](Scene& s) { s.nav->popViewController(false); }},
      {"ViewController::presentViewController", [](Scene& s) { s.top->presentViewController(s.other, false); }},
      {"ViewController::dismissViewController", [](Scene& s) { s.top->dismissViewController(false); }},
      {"ViewController::~ViewController", [](Scene& s) { s.other.reset(); }},
  };
  // Each row runs on a fresh scene twice: first on the loop thread, where it must pass, then from
  // another thread. There a debug build must abort naming the row's place; without debug checks,
  // EXPECT_DEBUG_DEATH only runs the statement.
  for (const auto& c : table) {
    SCOPED_TRACE(c.where);
    Scene scene;
    c.touch(scene);  // on the loop thread it is an ordinary call
    // A second scene, because the first was already changed by the touch.
    Scene another;
    EXPECT_DEBUG_DEATH(offTheLoop([&] { c.touch(another); }), c.where + " called off the user-interface thread");
  }
}

}  // namespace
}  // namespace platform::testing
