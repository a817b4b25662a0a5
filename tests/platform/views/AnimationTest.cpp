/*
 * Tests view animations on a virtual clock owned by the main run loop. They cover keyed animations
 * added, replaced and removed by key, and block animations that record each property change made
 * inside View::animate. Each test resets the main loop to a fresh VirtualClock, so advance() moves
 * time in whole milliseconds and timers fire at known ticks. A finished animation must report
 * didStop(true) on its exact last millisecond, leave the view's list and leave no one-shot timer
 * behind. An endless one stays listed without scheduling any.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "core/RunLoop.h"
#include "views/ScrollView.h"
#include "views/View.h"

namespace platform {
namespace {

class AnimationTest : public ::testing::Test {
 protected:
  // The reset happens in SetUp because `loop` is only a reference to the one main RunLoop shared
  // by every test; this gives each test a clock that starts fresh.
  void SetUp() override { loop.reset(std::make_shared<VirtualClock>()); }
  RunLoop& loop = RunLoop::main();
  std::shared_ptr<View> view = std::make_shared<View>(Rect{0, 0, 100, 44});
};

TEST_F(AnimationTest, AKeyedAnimationEndsWhenTheClockPassesItsWholeDuration) {
  struct Case {
    double duration, delay, repeat;
    bool autoreverses;
    Millis endsAfter;
  };
  // Expected end in milliseconds is delay plus duration times passes, and autoreverse doubles each
  // pass. Row two: 0.5 s there and back is 1 s a pass, times 2 = 2000. Row three: 0.5 s delay + 1
  // s = 1500. Row four: 0.2 s times 2.5 = 500, so a fractional count ends part way through a pass.
  // A count of 0 still plays once (300).
  const std::vector<Case> cases = {
      {0.3, 0, 0, false, 300},
      {0.5, 0, 2, true, 2000},  // two passes, each there and back
      {1.0, 0.5, 0, false, 1500},
      {0.2, 0, 2.5, false, 500},
  };
  for (const auto& c : cases) {
    std::vector<bool> stops;
    Animation a;
    a.keyPath = "transform";
    a.from = Transform::identity();
    a.to = Transform::rotation(std::numbers::pi);
    a.duration = c.duration;
    a.delay = c.delay;
    a.repeatCount = c.repeat;
    a.autoreverses = c.autoreverses;
    a.timing = AnimationTiming::easeInOut;
    a.didStop = [&](bool finished) { stops.push_back(finished); };
    view->addAnimation("spin", a);
    ASSERT_TRUE(view->animationForKey("spin"));
    EXPECT_EQ(std::get<Transform>(view->animationForKey("spin")->animation.to), Transform::rotation(std::numbers::pi));
    // One millisecond short, the animation must still be listed and unreported; the next
    // millisecond must end it, which pins the end to that exact tick.
    loop.advance(c.endsAfter - 1);
    EXPECT_TRUE(stops.empty()) << c.endsAfter;
    EXPECT_EQ(view->animations().size(), 1u);
    loop.advance(1);
    EXPECT_EQ(stops, std::vector<bool>{true}) << c.endsAfter;
    EXPECT_TRUE(view->animations().empty());
  }
  // Every finished case must have spent or cancelled its timer, so none is left after all four.
  EXPECT_EQ(loop.pendingOneShotTimers(), 0u);
}

TEST_F(AnimationTest, ReplacedOrRemovedAnimationsStopUnfinished) {
  std::vector<std::string> stops;
  auto make = [&](std::string name) {
    Animation a;
    a.keyPath = "position";
    a.duration = 1;
    a.didStop = [&stops, name](bool finished) { stops.push_back(name + (finished ? " done" : " stopped")); };
    return a;
  };
  view->addAnimation("move", make("first"));
  // Adding under a key already in use stops the earlier animation at once with finished false,
  // before the new one runs.
  view->addAnimation("move", make("second"));
  view->addAnimation("other", make("third"));
  // Removal reports unfinished at once as well, which leaves "second" as the only animation to
  // finish when the clock passes its 1 s.
  view->removeAnimation("other");
  EXPECT_EQ(stops, (std::vector<std::string>{"first stopped", "third stopped"}));
  loop.advance(1000);
  EXPECT_EQ(stops.back(), "second done");
  EXPECT_EQ(loop.pendingOneShotTimers(), 0u);
}

TEST_F(AnimationTest, AnEndlessAnimationStaysListedAndLeavesNoTimer) {
  Animation marquee;
  marquee.keyPath = "position.x";
  marquee.duration = 5;
  marquee.repeatCount = kRepeatForever;
  view->addAnimation("testAnimation", marquee);
  // A whole day on the clock: a kRepeatForever animation never ends, stays under its key and
  // schedules no one-shot timer.
  loop.advance(24 * 3600 * 1000);
  EXPECT_TRUE(view->animationForKey("testAnimation"));
  EXPECT_EQ(loop.pendingOneShotTimers(), 0u);
}

TEST_F(AnimationTest, ABlockAppliesItsChangesAtOnceAndCompletesAfterItsDuration) {
  auto underline = std::make_shared<View>(Rect{0, 40, 160, 3});
  auto pages = std::make_shared<ScrollView>(Rect{0, 43, 320, 459});
  pages->setContentSize({640, 0});
  std::vector<bool> completions;
  // Changes inside the block take effect at once. The block records a from/to animation for each
  // changed property, keyed by the property name, with the block's duration and easeInOut timing.
  View::animate(
      0.1,
      [&] {
        underline->setFrame({160, 40, 160, 3});
        pages->setContentOffset({320, 0});
        underline->setAlpha(1);  // unchanged: nothing recorded
      },
      [&](bool finished) { completions.push_back(finished); });

  EXPECT_EQ(underline->frame(), (Rect{160, 40, 160, 3}));
  EXPECT_EQ(pages->contentOffset(), (Point{320, 0}));
  auto moved = underline->animationForKey("frame");
  ASSERT_TRUE(moved);
  EXPECT_EQ(std::get<Rect>(moved->animation.from), (Rect{0, 40, 160, 3}));
  EXPECT_EQ(std::get<Rect>(moved->animation.to), (Rect{160, 40, 160, 3}));
  EXPECT_DOUBLE_EQ(moved->animation.duration, 0.1);
  EXPECT_EQ(moved->animation.timing, AnimationTiming::easeInOut);
  EXPECT_FALSE(underline->animationForKey("alpha"));
  // A scroll view's content offset change is recorded under "bounds".
  EXPECT_TRUE(pages->animationForKey("bounds"));

  // 0.1 s is 100 ms, so the completion runs on the 100th millisecond and not before.
  loop.advance(99);
  EXPECT_TRUE(completions.empty());
  loop.advance(1);
  EXPECT_EQ(completions, std::vector<bool>{true});
  EXPECT_TRUE(underline->animations().empty());

  underline->setFrame({0, 40, 160, 3});  // outside a block: no record
  EXPECT_TRUE(underline->animations().empty());
}

TEST_F(AnimationTest, BlockOptionsAreRecordedAndAnEndlessBlockNeverCompletes) {
  bool completed = false;
  AnimationOptions options;
  options.timing = AnimationTiming::linear;
  options.repeatCount = 999999;
  options.name = "testAnimation";
  View::animate(5, [&] { view->setFrame({-120, 0, 120, 44}); }, [&](bool) { completed = true; }, options);
  auto running = view->animationForKey("frame");
  ASSERT_TRUE(running);
  EXPECT_EQ(running->animation.name, "testAnimation");
  EXPECT_DOUBLE_EQ(running->animation.repeatCount, 999999);
  EXPECT_EQ(running->animation.timing, AnimationTiming::linear);

  // The options object is reused, so the second block keeps the name and linear timing and only
  // turns endless. Neither completion runs within the hour: the first block needs 999999 passes of
  // 5 s.
  options.repeatCount = kRepeatForever;
  View::animate(5, [&] { view->setAlpha(0.5); }, [&](bool) { completed = true; }, options);
  loop.advance(3600 * 1000);
  EXPECT_TRUE(view->animationForKey("alpha"));
  EXPECT_FALSE(completed);
}

TEST_F(AnimationTest, ADelayedBlockCompletesAfterDelayPlusDurationAndNestedBlocksKeepTheirOwn) {
  std::vector<std::string> order;
  AnimationOptions delayed;
  delayed.delay = 0.2;
  View::animate(
      0.3,
      [&] {
        view->setAlpha(0);
        // The nested block keeps its own 1 s duration instead of taking the outer 0.3 s.
        View::animate(1.0, [&] { view->setTransform(Transform::rotation(1)); }, [&](bool) { order.push_back("inner"); });
      },
      [&](bool) { order.push_back("outer"); }, delayed);
  EXPECT_DOUBLE_EQ(view->animationForKey("alpha")->animation.delay, 0.2);
  EXPECT_DOUBLE_EQ(view->animationForKey("transform")->animation.duration, 1.0);
  // The outer block ends at 0.2 + 0.3 = 0.5 s. The inner ends at 1 s, which shows it did not
  // inherit the outer delay.
  loop.advance(500);
  EXPECT_EQ(order, std::vector<std::string>{"outer"});
  loop.advance(500);
  EXPECT_EQ(order, (std::vector<std::string>{"outer", "inner"}));
}

}  // namespace
}  // namespace platform
