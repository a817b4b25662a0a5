// The feed row's pop menu: asked to show, it reports the reply operation at once and
// never comes on screen.

#include <gtest/gtest.h>

#include "richfeed/WFPopView.h"
#include "core/RunLoop.h"

namespace {

using platform::Rect;

class WFPopViewTest : public ::testing::Test {
 protected:
  // A virtual clock on the main run loop lets the tests move time forward by hand with advance().
  void SetUp() override { platform::RunLoop::main().reset(std::make_shared<platform::VirtualClock>()); }

  std::shared_ptr<platform::View> screen = std::make_shared<platform::View>(Rect{0, 0, 320, 568});
  std::shared_ptr<WFPopView> menu = WFPopView::initailzerWFOperationView();
};

// For either like state, showing reports operation 0 at once and leaves the screen and the menu's
// frame untouched.
TEST_F(WFPopViewTest, ShowingReportsTheReplyOnceAndPutsNothingOnScreen) {
  std::vector<int> chosen;
  menu->didSelectedOperationCompletion = [&](int operation) { chosen.push_back(operation); };
  for (bool isFavour : {false, true}) {
    chosen.clear();
    menu->showAtView(screen, {250, 120, 40, 25}, isFavour);
    EXPECT_EQ(chosen, std::vector<int>{0}) << isFavour;  // 0: reply
  }
  EXPECT_TRUE(screen->subviews().empty());
  EXPECT_FALSE(menu->hasSuperview());
  EXPECT_FALSE(menu->shouldShowed);
  EXPECT_EQ(menu->frame(), Rect{});

  // With no completion set, showing still adds nothing to the screen.
  menu->didSelectedOperationCompletion = nullptr;
  menu->showAtView(screen, {250, 120, 40, 25}, false);  // nothing to report to
  EXPECT_TRUE(screen->subviews().empty());
}

TEST_F(WFPopViewTest, HoldsAReplyAndALikeButtonSideBySide) {
  EXPECT_EQ(menu->replyButton()->tag(), 0);
  EXPECT_EQ(menu->likeButton()->tag(), 1);
  EXPECT_EQ(menu->replyButton()->frame(), (Rect{0, 0, 60, 34}));
  EXPECT_EQ(menu->likeButton()->frame(), (Rect{60, 0, 60, 34}));
  EXPECT_EQ(menu->subviews().size(), 2u);
}

// Dismissing clears shouldShowed and sets the frame to zero width at the target's x. The menu
// leaves its superview only once 250 ms have run, and a second dismiss changes nothing.
TEST_F(WFPopViewTest, AShownMenuCollapsesTowardsItsTargetAndLeaves) {
  screen->addSubview(menu);
  menu->setFrame({100, 100, 120, 34});
  menu->shouldShowed = true;
  menu->targetRect = {200, 130, 0, 0};
  menu->dismiss();
  EXPECT_FALSE(menu->shouldShowed);
  EXPECT_EQ(menu->frame(), (Rect{200, 125, 0, 34}));
  EXPECT_TRUE(menu->hasSuperview()) << "until its collapse has run";
  platform::RunLoop::main().advance(250);
  EXPECT_FALSE(menu->hasSuperview());
  menu->dismiss();  // closed: nothing more happens
  EXPECT_EQ(menu->frame(), (Rect{200, 125, 0, 34}));
}

}  // namespace
