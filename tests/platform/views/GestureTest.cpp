// Long presses (a finger held down on the virtual clock) and double taps.
#include <gtest/gtest.h>

#include "core/RunLoop.h"
#include "views/Button.h"
#include "views/GestureRecognizer.h"
#include "views/Press.h"

namespace platform {
namespace {

class GestureTest : public ::testing::Test {
 protected:
  // A fresh virtual clock per test means long-press timers fire only when advance() reaches them.
  void SetUp() override { RunLoop::main().reset(std::make_shared<VirtualClock>()); }

  template <class Recognizer>
  std::shared_ptr<Recognizer> attach(const std::shared_ptr<View>& view, const std::string& name) {
    auto r = std::make_shared<Recognizer>();
    // Each recogniser logs "<name> <state>" whenever it calls its action. The table's order must
    // follow the order of the state enum's values.
    r->addTarget(nullptr, name, [this, name](GestureRecognizer& g) {
      static const char* states[] = {"possible", "began", "changed", "ended", "cancelled", "failed"};
      log.push_back(name + " " + states[static_cast<int>(g.state())]);
    });
    view->addGestureRecognizer(r);
    return r;
  }

  std::shared_ptr<View> root = std::make_shared<View>(Rect{0, 0, 320, 568});
  std::vector<std::string> log;
};

TEST_F(GestureTest, ALongPressBeginsAfterItsMinimumDurationAndEndsWhenLifted) {
  auto bubble = std::make_shared<View>(Rect{10, 10, 200, 60});
  root->addSubview(bubble);
  auto hold = attach<LongPressGestureRecognizer>(bubble, "hold");
  hold->setMinimumPressDuration(0.8);
  auto tap = attach<TapGestureRecognizer>(bubble, "tap");

  {
    // A Press holds a finger down until lift() or scope end. longestWait is the longest minimum
    // press any recogniser under the finger waits for, here 800 ms.
    Press press(*root, {50, 30});
    EXPECT_EQ(press.touched(), bubble);
    EXPECT_EQ(press.longestWait(), 800);
    RunLoop::main().advance(799);
    EXPECT_TRUE(log.empty());
    RunLoop::main().advance(1);
    EXPECT_EQ(log, std::vector<std::string>{"hold began"});
    // (50, 30) in the root minus the bubble's origin (10, 10).
    EXPECT_EQ(hold->location(), (Point{40, 20})) << "in the recogniser's view";
    // lift() returns true when a long press had begun, and then the tap does not fire.
    EXPECT_TRUE(press.lift());
  }
  EXPECT_EQ(log, (std::vector<std::string>{"hold began", "hold ended"})) << "no tap after a long press";

  log.clear();
  {
    Press press(*root, {50, 30});
    RunLoop::main().advance(500);
    // Lifted at 500 ms, before the 800 ms minimum: no long press, so lift() is false and the tap
    // ends instead.
    EXPECT_FALSE(press.lift());
  }
  EXPECT_EQ(log, std::vector<std::string>{"tap ended"}) << "lifted early, the press was a tap";
  EXPECT_EQ(RunLoop::main().pendingOneShotTimers(), 0u);

  log.clear();
  {
    Press press(*root, {50, 30});
    RunLoop::main().advance(900);
  }
  EXPECT_EQ(log, (std::vector<std::string>{"hold began", "hold cancelled"})) << "a press never lifted is cancelled";

  hold->setEnabled(false);
  Press elsewhere(*root, {300, 500});
  EXPECT_FALSE(elsewhere.longestWait()) << "nothing there waits for a long press";
  Press disabled(*root, {50, 30});
  // A disabled recogniser waits for nothing, just like a point with no recogniser under it.
  EXPECT_FALSE(disabled.longestWait());
}

// A delegate whose two switches decide whether its recogniser may begin and whether it may run
// together with another.
class Exclusive : public GestureRecognizerDelegate {
 public:
  bool shouldBegin(GestureRecognizer&) override { return allowBegin; }
  bool shouldRecognizeSimultaneously(GestureRecognizer&, GestureRecognizer&) override { return together; }
  bool allowBegin = true;
  bool together = false;
};

TEST_F(GestureTest, NestedLongPressesBeginTogetherOnlyWhenTheirDelegatesAllowIt) {
  auto cell = std::make_shared<View>(Rect{0, 0, 320, 100});
  auto avatar = std::make_shared<View>(Rect{10, 10, 40, 40});
  root->addSubview(cell);
  cell->addSubview(avatar);
  auto inner = attach<LongPressGestureRecognizer>(avatar, "avatar");
  attach<LongPressGestureRecognizer>(cell, "cell")->setMinimumPressDuration(1);
  auto rules = std::make_shared<Exclusive>();
  inner->setDelegate(rules);

  struct Case {
    bool allowBegin;
    bool together;
    std::vector<std::string> log;
  };
  // The avatar's recogniser is the inner one. When it may begin and may not share, it alone fires.
  // Allowing sharing lets the cell's begin too, inner first. Refusing the begin hands the press to
  // the cell.
  const Case cases[] = {
      {true, false, {"avatar began", "avatar ended"}},
      {true, true, {"avatar began", "cell began", "avatar ended", "cell ended"}},
      {false, false, {"cell began", "cell ended"}},
  };
  for (const auto& c : cases) {
    log.clear();
    rules->allowBegin = c.allowBegin;
    rules->together = c.together;
    Press press(*root, {20, 20});
    // The cell's 1 s is the longest wait, so a single advance of 1000 ms lets every case settle
    // before lifting.
    EXPECT_EQ(press.longestWait(), 1000);
    RunLoop::main().advance(1000);
    press.lift();
    EXPECT_EQ(log, c.log);
  }
}

TEST_F(GestureTest, ADoubleTapGoesToDoubleTapRecognisersElseItIsTwoTaps) {
  auto picture = std::make_shared<View>(Rect{0, 0, 320, 400});
  root->addSubview(picture);
  auto button = std::make_shared<Button>(ButtonType::system, Rect{10, 410, 100, 40});
  button->setTitle("赞");
  root->addSubview(button);
  int presses = 0;
  button->addTarget(nullptr, "like", [&](Control&) { ++presses; });
  attach<TapGestureRecognizer>(picture, "single");
  attach<TapGestureRecognizer>(root, "double")->setNumberOfTapsRequired(2);

  // The root's two-tap recogniser takes both taps, and the picture's single-tap recogniser reports
  // nothing. The returned view is still the one under the point.
  EXPECT_EQ(root->deliverDoubleTap({100, 100}), picture);
  EXPECT_EQ(log, std::vector<std::string>{"double ended"}) << "the single-tap recogniser waits it out";

  log.clear();
  root->deliverTap({100, 100});
  EXPECT_EQ(log, std::vector<std::string>{"single ended"});

  log.clear();
  // With the double-tap recogniser gone, each tap of a double tap reaches the single-tap
  // recogniser, and a button underneath is pressed twice.
  root->removeGestureRecognizer(root->gestureRecognizers().front());
  root->deliverDoubleTap({100, 100});
  EXPECT_EQ(log, (std::vector<std::string>{"single ended", "single ended"}));
  root->deliverDoubleTap({20, 420});
  EXPECT_EQ(presses, 2) << "a button pressed twice";
}

}  // namespace
}  // namespace platform
