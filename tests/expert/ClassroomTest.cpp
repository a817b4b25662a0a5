// The expert classroom's videos page: the title follows the page, the rows' buttons
// open the expert's page, the movie screen (without animation) and the share sheet,
// a video is collected once, and the tag filter's chips head the list without
// filtering it. The hub's action opens the screen with the tab bar hidden.
#include <gtest/gtest.h>

#include <functional>

#include "MediaKit.h"
#include "richfeed/YMReplyInputView.h"
#include "expert/ExpertViewController.h"
#include "expert/ExpertsClassroomViewController.h"
#include "expert/MyPutViewController_zq.h"
#include "expert/videoViewController.h"
#include "shell/ClassViewController.h"
#include "shell/TabBarController.h"
#include "views/TextField.h"

namespace mediatest {
namespace {

using apptest::AppHarness;
using platform::reader::Locator;

// Each string is a whole row as app.rows() reads it, its texts joined by " | "; collectPicture
// cuts the title off at the first " |", so "亲子时光 | 100 | 点播价格:100/次" gives "亲子时光".
const std::vector<std::string> kVideoRows = {
    "成长小课堂 | 100 | 点播价格:100/次",
    "亲子时光 | 100 | 点播价格:100/次",
    "童心小屋 | 100 | 点播价格:100/次",
    "育儿百宝箱 | 100 | 点播价格:100/次",
};

// Records whether each push onto the stack was animated.
class PushRecorder : public platform::NavigationControllerDelegate {
 public:
  void willShowViewController(platform::NavigationController&, platform::ViewController& screen,
                              bool animated) override {
    // Called once for each screen the stack is about to show, in order; the row-buttons test
    // expects an entry for the classroom after each back tap as well as for each push.
    shown.emplace_back(screen.className(), animated);
  }
  // Pairs of class name and animated flag in call order; the row-buttons test compares the whole
  // vector, so count and order both matter.
  std::vector<std::pair<std::string, bool>> shown;
};

// Each test builds its own fixture; by the time the constructor returns, the app is signed in and
// the classroom is the settled top of the class stack.
struct Classroom {
  explicit Classroom(platform::Size size = platform::Screen::kDefaultSize)
      : app(apptest::AppHarnessOptions().withScreen(size)) {
    // Scripts the movie reply and signs in before the push, so the classroom lands on a launched
    // app's class stack.
    launchWithMovie(app);
    screen = push(app, std::make_shared<ExpertsClassroomViewController>());
  }
  // Shows the Q&A page and waits until its posts are laid out.
  void openFeed() {
    app.tap("专家知道");
    app.advance(200);
    // An ASSERT inside this helper returns only from openFeed, not from the calling test, so the
    // test goes on after a timeout and fails at its own checks.
    ASSERT_TRUE(app.runUntil([&] { return screen->feed->table()->numberOfRows(0) == 6; }));
  }
  std::string feedCollectPicture(int row) {
    auto cell = screen->feed->cellAt(row);
    // A row that isn't laid out or a button already released gives an empty name, which fails the
    // "shoucang1"/"shoucang2" comparisons instead of crashing.
    auto button = cell ? cell->shou_button.lock() : nullptr;
    auto picture = button ? button->currentBackgroundImage() : std::nullopt;
    return picture ? picture->name : "";
  }
  std::string collectPicture(int row) {
    const std::string title = kVideoRows[row].substr(0, kVideoRows[row].find(" |"));
    // The collect button is looked up inside the row that shows the title; a null result also
    // yields an empty name.
    auto button = app.findAs<platform::Button>(inRow(Locator::withTestId("collect"), title));
    auto picture = button ? button->currentBackgroundImage() : std::nullopt;
    return picture ? picture->name : "";
  }

  AppHarness app;
  std::shared_ptr<ExpertsClassroomViewController> screen;
};

TEST(Classroom, TheTitleFollowsThePageAndTheVideosListUnderTheSearchBox) {
  Classroom c;
  EXPECT_EQ(c.app.title(), "专家视频");
  EXPECT_TRUE(tabBarHidden(c.app));
  EXPECT_EQ(c.app.rows(), kVideoRows);
  EXPECT_TRUE(c.app.exists(Locator::withText("reacher")));
  auto table = c.screen->leftTableView.lock();
  ASSERT_TRUE(table);
  // With no chips chosen, every one of the four rows is 82 high and the section header is 0 high.
  for (int row = 0; row < 4; ++row) EXPECT_EQ(table->rectForRow({0, row}).height(), 82) << row;
  EXPECT_EQ(table->rectForHeaderInSection(0).height(), 0);

  // Going back and forth, with the feed page opened twice, shows that the title follows each
  // switch and not only the first one.
  for (const auto& [page, title] : std::vector<std::pair<std::string, std::string>>{
           {"专家知道", "专家知道"}, {"专家视频", "专家视频"}, {"专家知道", "专家知道"}}) {
    c.app.tap(page);
    c.app.advance(200);
    EXPECT_EQ(c.app.title(), title);
  }
}

TEST(Classroom, ChosenWordsHeadTheListAndTheSearchButtonClearsThemKeepingTheText) {
  Classroom c;
  c.app.type("reacher", "入园焦虑");
  c.app.tap("筛选");
  // Tags 4 and 12 both yield "活泼可爱", and titleArray keeps both, one per tap, in tap order.
  for (int word : {4, 5, 12}) c.app.tap(Locator::withTestId("tag" + std::to_string(word)));
  c.app.tap("确定");
  auto table = c.screen->leftTableView.lock();
  ASSERT_TRUE(table);
  EXPECT_EQ(c.screen->filter->titleArray, (std::vector<std::string>{"活泼可爱", "帅气", "活泼可爱"}));
  EXPECT_GT(table->rectForHeaderInSection(0).height(), 0);
  EXPECT_TRUE(c.app.shows("帅气"));
  // The chips only head the list: the rows are still the four sample videos.
  EXPECT_EQ(c.app.rows(), kVideoRows);

  // The close button with index 1 removes the middle chip, "帅气", and keeps the other two in their
  // order.
  c.app.tap(Locator::withTestId("chipClose1"));
  EXPECT_EQ(c.screen->filter->titleArray, (std::vector<std::string>{"活泼可爱", "活泼可爱"}));
  EXPECT_FALSE(c.app.shows("帅气"));

  // Clears both the chip titles and their IDs, and so the header, but leaves the typed search
  // text.
  c.app.tap("sousuo");
  EXPECT_TRUE(c.screen->filter->titleArray.empty());
  EXPECT_TRUE(c.screen->filter->IDs.empty());
  EXPECT_EQ(table->rectForHeaderInSection(0).height(), 0);
  EXPECT_FALSE(c.app.shows("活泼可爱"));
  EXPECT_EQ(c.screen->searchtf.lock()->text(), "入园焦虑");
  EXPECT_EQ(c.app.rows(), kVideoRows);
}

TEST(Classroom, AVideoIsCollectedOnceAndItsPictureFollowsTheFlag) {
  Classroom c;
  EXPECT_EQ(c.collectPicture(1), "shoucang1");
  c.app.tap(inRow(Locator::withTestId("collect"), "亲子时光"));
  ASSERT_TRUE(c.app.hud());
  EXPECT_EQ(c.app.hud()->text, "成功收藏");
  EXPECT_EQ(c.collectPicture(1), "shoucang2");
  // Only the tapped row changes its picture; row 0 stays uncollected.
  EXPECT_EQ(c.collectPicture(0), "shoucang1");
  // Waiting 1.5 seconds lets the first HUD go, as the next line checks, so that the second tap's
  // HUD is a new one.
  c.app.advance(1500);
  EXPECT_FALSE(c.app.hud());
  c.app.tap(inRow(Locator::withTestId("collect"), "亲子时光"));
  ASSERT_TRUE(c.app.hud());
  EXPECT_EQ(c.app.hud()->text, "已收藏");
  EXPECT_EQ(c.collectPicture(1), "shoucang2");
  // After a reload each row is drawn again from its own data: row 1 keeps the collected picture
  // and row 2 stays uncollected.
  c.screen->leftTableView.lock()->reloadData();
  c.app.settle();
  EXPECT_EQ(c.collectPicture(1), "shoucang2");
  EXPECT_EQ(c.collectPicture(2), "shoucang1");
  c.app.advance(1500);
}

TEST(Classroom, RowButtonsOpenTheExpertTheMovieWithoutAnimationAndTheShareSheet) {
  Classroom c;
  auto recorder = std::make_shared<PushRecorder>();
  // Set after the fixture's push, so the classroom's own push is not recorded; the first entry is
  // the first expert page.
  classStack(c.app)->setDelegate(recorder);

  // The name locator is not tied to a row, so it matches the first "专家:李晓梅" on screen.
  for (const Locator& tap : {inRow(Locator::withTestId("img"), "童心小屋"), Locator::withText("专家:李晓梅")}) {
    SCOPED_TRACE(tap.describe());
    c.app.tap(tap);
    ASSERT_TRUE(std::dynamic_pointer_cast<ExpertViewController>(c.app.topScreen()));
    EXPECT_TRUE(tabBarHidden(c.app));
    c.app.tapLeftBarItem();
    EXPECT_EQ(c.app.topScreen(), c.screen);
  }

  c.app.tap(inRow(Locator::withTestId("play"), "育儿百宝箱"));
  ASSERT_TRUE(std::dynamic_pointer_cast<videoViewController>(c.app.topScreen()));
  // Throws if the player never leaves "loading", which fails the test here.
  waitUntilOpened(c.app);
  c.app.tap("退出全屏");
  c.app.tapLeftBarItem();
  EXPECT_EQ(c.app.topScreen(), c.screen);
  // Each expert page is pushed with animation and so is each return to the classroom; only the
  // movie screen is pushed without.
  EXPECT_EQ(recorder->shown, (std::vector<std::pair<std::string, bool>>{{"ExpertViewController", true},
                                                                        {"ExpertsClassroomViewController", true},
                                                                        {"ExpertViewController", true},
                                                                        {"ExpertsClassroomViewController", true},
                                                                        {"videoViewController", false},
                                                                        {"ExpertsClassroomViewController", true}}));

  c.app.tap(inRow(Locator::withTestId("share"), "成长小课堂"));
  EXPECT_TRUE(cancelShareSheet(c.app));
}

// A screen tall enough to show the first four posts at once.
constexpr platform::Size kTall{375, 2400};

TEST(Classroom, APostIsCollectedOnceAndSharedButNeverDeleted) {
  Classroom c(kTall);
  c.openFeed();
  EXPECT_EQ(c.app.title(), "专家知道");
  // The tall screen keeps rows 0 to 3 laid out together, so cellAt finds all four.
  for (int row = 0; row < 4; ++row) EXPECT_EQ(c.feedCollectPicture(row), "shoucang1") << row;

  // The collect button is found by its picture's name inside 小米妈妈's row, row 2; once collected, it
  // is found under "shoucang2".
  c.app.tap(inRow(Locator::withText("shoucang1"), "小米妈妈"));
  ASSERT_TRUE(c.app.hud());
  EXPECT_EQ(c.app.hud()->text, "成功收藏");
  // The flag is the string "1", not a bool.
  EXPECT_EQ(c.screen->feed->postAt(2)->isCollection, "1");
  EXPECT_EQ(c.feedCollectPicture(2), "shoucang2");
  c.app.advance(1500);
  c.app.tap(inRow(Locator::withText("shoucang2"), "小米妈妈"));
  ASSERT_TRUE(c.app.hud());
  EXPECT_EQ(c.app.hud()->text, "已收藏");
  c.app.advance(1500);

  // Laid out again, each row's picture follows its own post.
  c.screen->feed->table()->reloadData();
  c.app.settle();
  EXPECT_EQ(c.feedCollectPicture(2), "shoucang2");
  EXPECT_EQ(c.feedCollectPicture(3), "shoucang1");

  c.app.tap(inRow(Locator::withText("fenxiang"), "朵朵妈妈"));
  EXPECT_TRUE(cancelShareSheet(c.app));

  for (int row = 0; row < 4; ++row) {
    auto cell = c.screen->feed->cellAt(row);
    ASSERT_TRUE(cell);
    // The feed on this page creates neither a cancel nor a delete button for any of the four rows.
    EXPECT_FALSE(cell->cancleBtn.lock());
    EXPECT_FALSE(cell->deleBtn.lock());
  }
  EXPECT_FALSE(c.app.exists(Locator::withText("删除")));
  EXPECT_FALSE(c.app.exists(Locator::withText("取消收藏")));
}

// The chips belong to the videos page: the feed never shows them.
TEST(Classroom, ChosenWordsHeadTheVideosAlone) {
  Classroom c;
  c.app.tap("筛选");
  c.app.tap(Locator::withTestId("tag2"));
  c.app.tap("确定");
  // The chip header shows on the videos page, but the feed's header stays 0 high after switching.
  EXPECT_GT(c.screen->leftTableView.lock()->rectForHeaderInSection(0).height(), 0);
  c.openFeed();
  EXPECT_EQ(c.screen->feed->table()->rectForHeaderInSection(0).height(), 0);
  EXPECT_FALSE(c.app.shows("一般"));
}

TEST(Classroom, TheHubsSeventhActionOpensItWithTheTabBarHidden) {
  AppHarness app;
  launchWithMovie(app);
  // The hub is the root of the class stack; at(0) throws if the stack is empty.
  auto hub = std::dynamic_pointer_cast<ClassViewController>(classStack(app)->viewControllers().at(0));
  ASSERT_TRUE(hub);
  // Calls the hub's seventh action directly; settling then runs the push it starts.
  hub->btnn7();
  app.settle();
  ASSERT_TRUE(std::dynamic_pointer_cast<ExpertsClassroomViewController>(app.topScreen()));
  EXPECT_TRUE(app.topScreen()->hidesBottomBarWhenPushed());
  EXPECT_TRUE(tabBarHidden(app));
  EXPECT_EQ(app.title(), "专家视频");
}

// Both feed pages, the classroom's and the favourites', open the bar in the screen's
// own view, along its bottom, not in the list.
TEST(Classroom, TheFeedPagesOpenTheReplyBarAlongTheBottomOfTheScreen) {
  // Each host gets a fresh harness inside the loop, so the two screens never share state.
  const struct {
    const char* name;
    std::function<std::shared_ptr<platform::ViewController>()> make;
    const char* page;
  } hosts[] = {
      {"classroom", [] { return std::make_shared<ExpertsClassroomViewController>(); }, "专家知道"},
      {"favourites", [] { return std::make_shared<MyPutViewController_zq>(); }, "专家知道"},
  };
  for (const auto& host : hosts) {
    SCOPED_TRACE(host.name);
    AppHarness app;
    launchWithMovie(app);
    auto screen = push(app, host.make());
    app.tap(host.page);
    app.advance(200);
    ASSERT_TRUE(app.runUntil([&] { return app.exists(Locator::withText("豆豆妈妈")); }));
    // The "fw_r2_c2.png" picture in 豆豆妈妈's row opens the reply bar.
    app.tap(inRow(Locator::withText("fw_r2_c2.png"), "豆豆妈妈"));
    std::shared_ptr<YMReplyInputView> bar;
    for (const auto& view : screen->view()->subviews()) {
      // Only the screen view's direct subviews are searched; a bar placed inside the list would
      // not be found.
      if (auto found = std::dynamic_pointer_cast<YMReplyInputView>(view)) bar = found;
    }
    ASSERT_TRUE(bar) << "the bar is not in the screen's own view";
    // Under the 64-point bars the screen's view is 603 high.
    EXPECT_EQ(screen->view()->frame().height(), 603);
    // 603 - 44 = 559: the 44-high bar spans the full 375 width with its bottom on the view's
    // bottom.
    EXPECT_EQ(bar->frame(), (platform::Rect{0, 603 - 44, 375, 44}));
    // A tap above the bar closes it, so no "评论..." placeholder remains.
    app.tapAt({187, 200});
    EXPECT_FALSE(app.exists(Locator::withPlaceholder("评论...")));
  }
}

}  // namespace
}  // namespace mediatest
