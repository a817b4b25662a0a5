/*
 * Tests the ThreeBtn_zq header: one button per title, an orange-selected title, a 3-high underline
 * and a paging scroll view. Tapping a button or swiping the pages moves the underline, and the
 * chosen page goes to the delegata 100 ms later. PageLog records each reported page in order. The
 * fixture builds a header in SetUp, and build() can make a fresh header and owner for each table
 * row.
 */
#include "ui/ThreeBtn_zq.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "UiTestSupport.h"

namespace ui_testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct PageLog : ThreeBtn_zqDelegata {
  // Appending keeps both the count and the order of reports, so ElementsAre can check them.
  void onClick(int page) override { pages.push_back(page); }
  std::vector<int> pages;
};

class ThreeBtnTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Building comes after UiTest::SetUp so the run loop and screen size are reset before the
    // header exists.
    build();
  }
  // A fresh header on the screen, reporting to a fresh owner.
  void build() {
    owner = std::make_shared<PageLog>();
    const std::vector<std::string> titles{"收件箱", "发件箱"};
    header = std::make_shared<ThreeBtn_zq>(platform::Rect{0, 0, 320, 568}, titles);
    // The fixture keeps owner in a field, so the delegata stays alive for as long as the test
    // runs.
    header->delegata = owner;
    // The header must be on the screen so screen->deliverTap can reach its buttons.
    screen->addSubview(header);
  }
  void advance(platform::Millis ms) { platform::RunLoop::main().advance(ms); }
  double lineX() const { return header->line->frame().x(); }

  std::shared_ptr<platform::View> screen = std::make_shared<platform::View>(platform::Rect{0, 0, 320, 568});
  std::shared_ptr<ThreeBtn_zq> header;
  std::shared_ptr<PageLog> owner = std::make_shared<PageLog>();
};

TEST_F(ThreeBtnTest, TwoTitlesOnA320ScreenMakeTwoButtonsOfHalfTheWidth) {
  ASSERT_EQ(header->btnAll.size(), 2u);
  // With two titles on a 320-wide screen each button is 320 / 2 = 160 wide and 40 high. The
  // underline sits just below at y 40.
  EXPECT_EQ(header->btnAll[1]->frame(), (platform::Rect{160, 0, 160, 40}));
  EXPECT_EQ(header->line->frame(), (platform::Rect{0, 40, 160, 3}));
  // The pages start under the underline at 40 + 3 = 43. The content is two pages of 320, so it is
  // 640 wide.
  EXPECT_EQ(header->scr->frame(), (platform::Rect{0, 43, 320, 568 - 109}));
  EXPECT_EQ(header->scr->contentSize(), (platform::Size{640, 0}));
  EXPECT_TRUE(header->btnAll[0]->isSelected());
  EXPECT_EQ(header->btnAll[0]->currentTitleColor(), platform::Color::rgb(240, 133, 25));
  EXPECT_EQ(header->btnAll[1]->currentTitleColor(), platform::Color::black());
  advance(1000);
  EXPECT_THAT(owner->pages, IsEmpty()) << "nothing is reported at construction";
}

TEST_F(ThreeBtnTest, TapSlidesUnderlineAndPagesThenReportsOnce) {
  // x 240 lies in the second button, which spans 160 to 320.
  screen->deliverTap({240, 20});
  EXPECT_EQ(lineX(), 160) << "the underline jumps to the tapped button";
  EXPECT_EQ(header->scr->contentOffset(), (platform::Point{320, 0}));
  auto slide = header->line->animationForKey("frame");
  ASSERT_TRUE(slide);
  EXPECT_DOUBLE_EQ(slide->animation.duration, 0.1);
  EXPECT_TRUE(header->btnAll[1]->isSelected());
  EXPECT_FALSE(header->btnAll[0]->isSelected());

  // The report comes at 100 ms, not at 99.
  advance(99);
  EXPECT_THAT(owner->pages, IsEmpty());
  advance(1);
  EXPECT_THAT(owner->pages, ElementsAre(1));

  screen->deliverTap({240, 20});
  // A tap on the already selected button sends no action, so nothing is scheduled.
  EXPECT_FALSE(header->btnAll[1]->sendTouchUpInside());
  advance(1000);
  EXPECT_THAT(owner->pages, ElementsAre(1)) << "a tap on the selected button sends nothing";

  screen->deliverTap({80, 20});
  advance(100);
  EXPECT_EQ(lineX(), 0);
  EXPECT_EQ(header->scr->contentOffset(), (platform::Point{0, 0}));
  EXPECT_THAT(owner->pages, ElementsAre(1, 0));
  // Each delayed report has been used up; no one-shot timer is still waiting.
  EXPECT_EQ(platform::RunLoop::main().pendingOneShotTimers(), 0u);
}

TEST_F(ThreeBtnTest, OnlyASwipeThatDeceleratesReports) {
  struct Case {
    const char* what;
    double toX;
    bool decelerate;
    std::vector<int> reports;
    double line;
    double restX;
  };
  // A swipe to 200 settles on page 1 (offset 320) and reports 1. A swipe to 100 springs back to 0
  // and reports 0. A drag released at 320 without decelerating reports nothing and leaves the
  // underline at 0.
  const Case cases[] = {
      {"swipe to the next page", 200, true, {1}, 160, 320},
      {"swipe that springs back", 100, true, {0}, 0, 0},
      {"drag released at rest on the next page", 320, false, {}, 0, 320},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    build();
    ASSERT_TRUE(header->scr->simulateSwipe({c.toX, 0}, c.decelerate));
    advance(100);
    EXPECT_EQ(owner->pages, c.reports);
    EXPECT_EQ(lineX(), c.line);
    EXPECT_EQ(header->scr->contentOffset().x, c.restX);
    // lineCount follows where the pages came to rest: 1 when the offset is past 0, else 0.
    EXPECT_EQ(header->lineCount, c.restX > 0 ? 1 : 0);
  }
}

}  // namespace
}  // namespace ui_testing
