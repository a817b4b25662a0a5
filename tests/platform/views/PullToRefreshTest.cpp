/*
 * Tests a pull-to-refresh header and a load-more footer attached to a scroll view. A drag that
 * passes the header's 54-point height begins refreshing, calls the target's callback once, and
 * widens the content inset so the list rests with the control in view until endRefreshing restores
 * it. The footer does the same past the end of the content, or past the bottom of the screen when
 * the content is short. The fixture counts the header's and footer's callbacks in newLoads and
 * moreLoads.
 */
#include "views/PullToRefresh.h"

#include <gtest/gtest.h>

#include "core/RunLoop.h"
#include "views/ScrollView.h"

namespace platform {
namespace {

class PullToRefreshTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RunLoop::main().reset(std::make_shared<VirtualClock>());
    root->addSubview(list);
    list->setContentSize({320, 1000});
    // The callbacks only count, so a test can check that each qualifying pull triggers exactly one
    // load.
    list->setRefreshHeader(RefreshHeader::withTarget(this, "loadNew", [this] { ++newLoads; }));
    list->setRefreshFooter(RefreshFooter::withTarget(this, "loadMore", [this] { ++moreLoads; }));
  }
  RefreshHeader& header() { return *list->refreshHeader(); }
  RefreshFooter& footer() { return *list->refreshFooter(); }

  std::shared_ptr<View> root = std::make_shared<View>(Rect{0, 0, 320, 568});
  std::shared_ptr<ScrollView> list = std::make_shared<ScrollView>(Rect{0, 64, 320, 400});
  int newLoads = 0;
  int moreLoads = 0;
};

TEST_F(PullToRefreshTest, ADragPastTheTopByMoreThanTheHeaderBeginsRefreshingUntilTheAppEndsIt) {
  EXPECT_EQ(header().frame(), (Rect{0, -54, 320, 54})) << "just above the content";
  EXPECT_EQ(header().visibleText(), "下拉刷新");
  // Pulling exactly 54 shows the whole header, but a pull must go beyond its height to begin; 55
  // does.
  list->simulateSwipe({0, -54}, true);
  EXPECT_EQ(newLoads, 0) << "the header only just in view: not far enough";
  EXPECT_EQ(header().state(), RefreshState::idle);

  list->simulateSwipe({0, -55}, true);
  EXPECT_EQ(newLoads, 1);
  EXPECT_TRUE(header().isRefreshing());
  EXPECT_EQ(header().visibleText(), "正在刷新…");
  EXPECT_EQ(list->contentInset().top, 54);
  EXPECT_EQ(list->contentOffset().y, -54) << "it rests with the header in view";

  // A further pull and an explicit beginRefreshing while already refreshing both leave the count
  // at 1.
  list->simulateSwipe({0, -200}, true);
  header().beginRefreshing();
  EXPECT_EQ(newLoads, 1) << "nothing more while refreshing";

  header().endRefreshing();
  EXPECT_FALSE(header().isRefreshing());
  EXPECT_EQ(list->contentInset().top, 0);
  EXPECT_EQ(list->contentOffset().y, 0);
  // With nothing left to undo, a second endRefreshing leaves the inset at 0.
  header().endRefreshing();
  EXPECT_EQ(list->contentInset().top, 0) << "ending twice changes nothing";
}

TEST_F(PullToRefreshTest, TheFooterBeginsPastTheEndOrPastTheScreenWhenTheContentIsShort) {
  struct Case {
    double contentHeight;
    double footerY;  // idle
    double pulledTo;
    bool begins;
    double restsAt;
  };
  // The list is 400 high, so 1000 of content gives a maximum offset of 600. Pulling to 655 begins
  // the footer, which rests at 654: 600 plus its 54-point height added as bottom inset. With 100
  // of content the footer waits at the list's height, 400, and a pull of 55 begins it while the
  // offset returns to 0.
  const Case cases[] = {
      {1000, 1000, 600 + 54, false, 600},   // max offset 600: the footer only just in view
      {1000, 1000, 600 + 55, true, 654},    // resting with the footer shown after the content
      {100, 400, 54, false, 0},             // short content: the footer waits below the screen
      {100, 400, 55, true, 0},
  };
  for (const auto& c : cases) {
    list->setContentSize({320, c.contentHeight});
    list->setContentOffset({0, 0});
    moreLoads = 0;
    EXPECT_EQ(footer().frame().y(), c.footerY) << c.contentHeight;
    list->simulateSwipe({0, c.pulledTo}, true);
    EXPECT_EQ(moreLoads, c.begins ? 1 : 0) << c.pulledTo;
    EXPECT_EQ(list->contentOffset().y, c.restsAt) << c.pulledTo;
    if (c.begins) {
      EXPECT_EQ(footer().frame().y(), c.contentHeight) << "right after the content while refreshing";
      footer().endRefreshing();
      EXPECT_EQ(list->contentInset().bottom, 0);
      // After ending, the offset is brought back within the new maximum, so 654 returns to 600.
      EXPECT_EQ(list->contentOffset().y, std::min(c.restsAt, list->maximumOffset().y));
    }
  }
}

// What the header reads at each report of the drag.
class HeaderTexts : public ScrollViewDelegate {
 public:
  explicit HeaderTexts(RefreshHeader& header) : header_(header) {}
  // Snapshots the header's text at every scroll report so the state changes can be checked in
  // order.
  void scrollViewDidScroll(ScrollView&) override { texts.push_back(*header_.visibleText()); }
  std::vector<std::string> texts;

 private:
  RefreshHeader& header_;
};

TEST_F(PullToRefreshTest, TheAppsOwnBeginShowsTheHeaderAndAHiddenOneNeverPulls) {
  // From offset 300, the app's own beginRefreshing scrolls back to -54 so the header is visible.
  list->setContentOffset({0, 300});
  header().beginRefreshing();
  EXPECT_EQ(newLoads, 1);
  EXPECT_EQ(list->contentOffset().y, -54) << "scrolled to the top to show it";
  header().endRefreshing();

  footer().setHidden(true);
  // A hidden footer never begins, however far the list is pulled.
  list->simulateSwipe({0, 900}, true);
  EXPECT_EQ(moreLoads, 0);

  header().setTitle("松手即可", RefreshState::pulling);
  auto texts = std::make_shared<HeaderTexts>(header());
  list->setDelegate(texts);
  // Released without deceleration, the header still begins because the drag passed its height.
  list->simulateSwipe({0, -100}, false);
  EXPECT_EQ(texts->texts, (std::vector<std::string>{"松手即可", "正在刷新…"}))
      << "pulling while the finger holds it, then refreshing as it comes back to show the header";
  EXPECT_TRUE(header().isRefreshing()) << "released without deceleration, it still begins";
  EXPECT_EQ(list->contentOffset().y, -54);
  // Passing nullptr also removes the header from the list's subviews.
  list->setRefreshHeader(nullptr);
  EXPECT_FALSE(list->refreshHeader());
  EXPECT_TRUE(list->subviews().size() == 1u) << "only the footer is left";
}

}  // namespace
}  // namespace platform
