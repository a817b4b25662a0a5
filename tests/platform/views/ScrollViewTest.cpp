/*
 * Tests a scroll view's swipes, paging, bouncing, animated offsets and zooming through delegates
 * that log every callback as text, so each case compares the whole sequence of reports. The
 * fixture places a two-page, 320-wide paging view with bouncing off under a root view. The main
 * run loop is reset onto a virtual clock, so an animation ends only when the test advances it by
 * kScrollAnimationMs. The zoom tests use a second delegate that supplies the view to zoom and
 * records scale changes.
 */
#include "views/ScrollView.h"

#include <gtest/gtest.h>

#include "core/RunLoop.h"

namespace platform {
namespace {

class Events : public ScrollViewDelegate {
 public:
  // int() truncates the offset to whole points, so the log reads like "scroll 320".
  void scrollViewDidScroll(ScrollView& s) override { log("scroll " + std::to_string(int(s.contentOffset().x))); }
  void scrollViewWillBeginDragging(ScrollView&) override { log("begin drag"); }
  void scrollViewDidEndDragging(ScrollView&, bool decelerate) override {
    log(decelerate ? "end drag, decelerating" : "end drag");
  }
  void scrollViewWillBeginDecelerating(ScrollView&) override { log("begin decelerating"); }
  void scrollViewDidEndDecelerating(ScrollView& s) override {
    log("rest " + std::to_string(int(s.contentOffset().x)));
  }
  void scrollViewDidEndScrollingAnimation(ScrollView&) override { log("animation ended"); }
  void log(std::string s) { lines.push_back(std::move(s)); }
  std::vector<std::string> lines;
};

class ScrollViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RunLoop::main().reset(std::make_shared<VirtualClock>());
    root->addSubview(pages);
    pages->setContentSize({640, 0});
    pages->setPagingEnabled(true);
    pages->setBounces(false);
    pages->setDelegate(events);
  }
  std::shared_ptr<View> root = std::make_shared<View>(Rect{0, 0, 320, 568});
  std::shared_ptr<ScrollView> pages = std::make_shared<ScrollView>(Rect{0, 43, 320, 459});
  std::shared_ptr<Events> events = std::make_shared<Events>();
};

TEST_F(ScrollViewTest, PagedSwipesReportInThePhonesOrderAndRestOnTheNearestPage) {
  struct Case {
    double to;
    bool decelerate;
    std::vector<std::string> lines;
    double rest;
  };
  // Each swipe names a target offset, and offsets run from 0 to 320. Case 200 passes half a page,
  // so deceleration lands on 320; case 100 falls back to 0. Without bouncing, 900 and -50 are held
  // at 320 and 0. At 900 there is no scroll report, because the offset is already 320 from the
  // case before; -50 from 320 reports a scroll to 0.
  const std::vector<Case> cases = {
      {200, true, {"begin drag", "scroll 200", "end drag, decelerating", "begin decelerating", "scroll 320", "rest 320"}, 320},
      {900, true, {"begin drag", "end drag, decelerating", "begin decelerating", "rest 320"}, 320},  // no bounce: held at the end
      {100, true, {"begin drag", "scroll 100", "end drag, decelerating", "begin decelerating", "scroll 0", "rest 0"}, 0},
      {320, false, {"begin drag", "scroll 320", "end drag"}, 320},  // released at rest: no deceleration
      {-50, true, {"begin drag", "scroll 0", "end drag, decelerating", "begin decelerating", "rest 0"}, 0},
  };
  for (const auto& c : cases) {
    events->lines.clear();
    // A "rest" report follows only when deceleration was asked for.
    EXPECT_TRUE(pages->simulateSwipe({c.to, 0}, c.decelerate));
    EXPECT_EQ(events->lines, c.lines) << c.to;
    EXPECT_EQ(pages->contentOffset(), (Point{c.rest, 0})) << c.to;
  }
}

TEST_F(ScrollViewTest, SwipesNeedScrollingAndATouchableView) {
  // Disabled scrolling, or a hidden ancestor, makes the swipe fail, and nothing reaches the
  // delegate.
  pages->setScrollEnabled(false);
  EXPECT_FALSE(pages->simulateSwipe({320, 0}, true));
  pages->setScrollEnabled(true);
  root->setHidden(true);
  EXPECT_FALSE(pages->simulateSwipe({320, 0}, true));
  EXPECT_TRUE(events->lines.empty());
}

TEST_F(ScrollViewTest, AnAnimatedOffsetReportsItsEndOnTheClock) {
  // The animated offset reports the scroll at once, but the animation's end waits for the clock.
  pages->setContentOffset({320, 0}, true);
  EXPECT_EQ(events->lines, std::vector<std::string>{"scroll 320"});
  RunLoop::main().advance(ScrollView::kScrollAnimationMs);
  EXPECT_EQ(events->lines.back(), "animation ended");
}

TEST_F(ScrollViewTest, BouncingLetsTheFingerPullPastTheEnd) {
  pages->setBounces(true);
  // With bouncing, the drag itself reaches 700 (lines[1] follows "begin drag"), but it still rests
  // on the last page, 320.
  pages->simulateSwipe({700, 0}, true);
  EXPECT_EQ(events->lines[1], "scroll 700");
  EXPECT_EQ(pages->contentOffset(), (Point{320, 0}));
}

class Zoomer : public ScrollViewDelegate {
 public:
  // Returning a view enables zooming: the scroll view scales this view and sizes its content from
  // it.
  std::shared_ptr<View> viewForZoomingInScrollView(ScrollView&) override { return picture; }
  void scrollViewDidZoom(ScrollView& s) override { log.push_back("zoom " + std::to_string(s.zoomScale())); }
  void scrollViewDidEndZooming(ScrollView&, View& v, double scale) override {
    log.push_back(std::string(&v == picture.get() ? "picture" : "?") + " ended at " + std::to_string(scale));
  }
  std::shared_ptr<View> picture = std::make_shared<View>(Rect{0, 0, 320, 480});
  std::vector<std::string> log;
};

TEST(ScrollViewZoom, PinchesStayWithinTheScalesAndKeepTheMiddleInPlace) {
  RunLoop::main().reset(std::make_shared<VirtualClock>());
  auto root = std::make_shared<View>(Rect{0, 0, 320, 480});
  auto viewer = std::make_shared<ScrollView>(Rect{0, 0, 320, 480});
  root->addSubview(viewer);
  auto zoomer = std::make_shared<Zoomer>();
  viewer->addSubview(zoomer->picture);
  viewer->setMaximumZoomScale(2.5);
  // Before the delegate is set there is no view to zoom, so the pinch is refused; a maximum of 1
  // leaves no range to zoom in.
  EXPECT_FALSE(viewer->simulatePinch(2)) << "no view to zoom";
  viewer->setDelegate(zoomer);
  viewer->setMaximumZoomScale(1);
  EXPECT_FALSE(viewer->simulatePinch(2)) << "a maximum of 1 zooms nothing";
  viewer->setMaximumZoomScale(2.5);

  struct Case {
    double factor;
    double scale;
    Point offset;
  };
  // Scales are held within 1 to 2.5. At 2 the content is 640×960, and offset (160, 240) keeps the
  // picture's middle (160, 240) at the view's middle: 2 × 160 − 160 and 2 × 240 − 240. At 2.5 that
  // middle is at (400, 600), less half the view gives (240, 360). Back at 1 the offset is 0.
  const Case cases[] = {
      {2, 2, {160, 240}},      // the middle stays in the middle
      {4, 2.5, {240, 360}},    // held at the maximum
      {0.1, 1, {0, 0}},        // and at the minimum
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(viewer->simulatePinch(c.factor));
    EXPECT_DOUBLE_EQ(viewer->zoomScale(), c.scale);
    EXPECT_EQ(viewer->contentSize(), (Size{320 * c.scale, 480 * c.scale}));
    EXPECT_EQ(zoomer->picture->transform(), Transform::scale(c.scale, c.scale));
    EXPECT_EQ(viewer->contentOffset(), c.offset) << c.factor;
  }
  EXPECT_EQ(zoomer->log, (std::vector<std::string>{"zoom 2.000000", "picture ended at 2.000000", "zoom 2.500000",
                                                   "picture ended at 2.500000", "zoom 1.000000",
                                                   "picture ended at 1.000000"}));

  zoomer->log.clear();
  // Asking for 9 is held at 2.5 straight away; after the animation time the log holds one zoom and
  // one end report.
  viewer->setZoomScale(9, true);
  EXPECT_DOUBLE_EQ(viewer->zoomScale(), 2.5);
  RunLoop::main().advance(ScrollView::kScrollAnimationMs);
  EXPECT_EQ(zoomer->log, (std::vector<std::string>{"zoom 2.500000", "picture ended at 2.500000"}));
}

TEST(ScrollViewZoom, ZoomingToARectFillsTheViewWithItAndCentresItWithinTheContent) {
  RunLoop::main().reset(std::make_shared<VirtualClock>());
  auto viewer = std::make_shared<ScrollView>(Rect{0, 0, 320, 480});
  auto zoomer = std::make_shared<Zoomer>();
  viewer->addSubview(zoomer->picture);
  viewer->setDelegate(zoomer);
  viewer->setMaximumZoomScale(4);
  struct Case {
    Rect rect;
    double scale;
    Point offset;
  };
  // The scale is the smaller of 320 over the rect's width and 480 over its height, capped at the
  // maximum. For the first rect both give 2, and its middle (200, 300) doubled, less half the
  // view, gives (240, 360). For (0, 0, 160, 120) the ratios 2 and 4 give 2, and (160, 120) − (160,
  // 240) is held at 0. The 8×8 rect asks for 40 and is held at 4.
  const Case cases[] = {
      {{120, 180, 160, 240}, 2, {240, 360}},  // its middle (200, 300), twice as far out, at the view's middle
      {{0, 0, 160, 120}, 2, {0, 0}},          // the narrower side decides; the content's edge holds
      {{10, 10, 8, 8}, 4, {0, 0}},            // held at the maximum
      {{640, 0, 320, 480}, 1, {0, 0}},        // a rect as large as the view: back to 1
  };
  for (const auto& c : cases) {
    viewer->zoomToRect(c.rect, false);
    EXPECT_DOUBLE_EQ(viewer->zoomScale(), c.scale);
    EXPECT_EQ(viewer->contentOffset(), c.offset) << c.rect.x();
  }
  zoomer->log.clear();
  // When animated, the zoom's reports arrive once the clock advances.
  viewer->zoomToRect({100, 100, 160, 240}, true);
  RunLoop::main().advance(ScrollView::kScrollAnimationMs);
  EXPECT_EQ(zoomer->log, (std::vector<std::string>{"zoom 2.000000", "picture ended at 2.000000"}));
}

}  // namespace
}  // namespace platform
