// Baby reading: two pages of sample rows. Collecting is one way and the collected mark
// follows its record when rows are reused; the filter's chips come and go without
// touching a row; every play button opens the one sample movie; selecting a story row
// only deselects it. Nothing goes to the server.
#include <gtest/gtest.h>

#include "MediaKit.h"
#include "expert/BabyReadingCells.h"
#include "expert/BabyReadingViewController.h"
#include "expert/videoViewController.h"
#include "shell/ClassViewController.h"

namespace mediatest {
namespace {

using apptest::AppHarness;
using platform::reader::Locator;

// A harness of the given screen size, launched with the sample movie, with
// BabyReadingViewController pushed on top. screen_ is kept so the tests can read its state
// directly.
struct Reading {
  explicit Reading(platform::Size screen = platform::Screen::kDefaultSize)
      : app(apptest::AppHarnessOptions().withScreen(screen)) {
    launchWithMovie(app);
    screen_ = push(app, std::make_shared<BabyReadingViewController>());
  }

  // Both lists are held as weak pointers. Dereferencing the lock assumes the screen still holds
  // them.
  platform::TableView& videos() { return *screen_->leftTableView.lock(); }
  platform::TableView& stories() { return *screen_->tableView.lock(); }
  void showStories() {
    // Switches to the stories page and advances the clock by 100 so the page change lands.
    app.tap("讲故事");
    app.advance(100);
  }
  // Taps a row's button through the place a person would touch.
  void tapInRow(platform::TableView& list, int row, const std::string& testId) {
    auto button = buttonInRow(list, row, testId);
    ASSERT_TRUE(button) << "row " << row << " is not on screen";
    // The button's bounds are taken in root coordinates and its center is tapped. A place of {10,
    // 20, 40, 30} is tapped at (30, 35), so only a button actually reachable there receives it.
    const platform::Rect place = button->convertToRoot(button->bounds());
    app.tapAt({place.x() + place.width() / 2, place.y() + place.height() / 2});
  }
  // Looks only at direct subviews of the cell's content view. It returns null when the row is off
  // screen, no subview has testId, or the match is not a Button.
  static std::shared_ptr<platform::Button> buttonInRow(platform::TableView& list, int row, const std::string& testId) {
    auto cell = list.cellForRow({0, row});
    if (!cell) return nullptr;
    for (auto& view : cell->contentView()->subviews()) {
      if (view->testId() == testId) return std::dynamic_pointer_cast<platform::Button>(view);
    }
    return nullptr;
  }
  std::string collectMark(platform::TableView& list, int row) {
    auto button = buttonInRow(list, row, "collection");
    // The name of the button's current background image, or "" when there is no button or no
    // image.
    return button && button->currentBackgroundImage() ? button->currentBackgroundImage()->name : "";
  }
  std::string toast() {
    auto hud = app.hud();
    return hud ? hud->text : "";
  }

  // Requests for a movie or a story: the screen itself asks the server for nothing.
  std::size_t mediaAsked() {
    std::size_t count = 0;
    // Counts each logged request whose path starts with "/media/".
    for (const auto& request : app.server().requests()) count += request.path.starts_with("/media/");
    return count;
  }

  AppHarness app;
  std::shared_ptr<BabyReadingViewController> screen_;
};

TEST(BabyReading, ShowsTheSampleVideosAndStoriesOnTwoPagesWithTheTabBarHidden) {
  Reading r;
  EXPECT_EQ(r.app.title(), "看视频");
  EXPECT_EQ(r.app.barItems(platform::reader::BarSide::left), (std::vector<std::string>{"fanhui"}));
  EXPECT_TRUE(r.app.app().myTabar->tabBar()->isHidden());
  // Four identical rows make up the sample video list.
  EXPECT_EQ(r.app.rows(Locator::withTestId("videoList")), std::vector<std::string>(4, "豆豆妈妈 | 100"));
  EXPECT_EQ(r.videos().frame(), (platform::Rect{0, 40, 375, 667 - 151}));

  r.showStories();
  EXPECT_EQ(r.app.title(), "看视频");
  EXPECT_EQ(r.app.rows(Locator::withTestId("storyList")),
            (std::vector<std::string>{"小熊的生日 | 1", "月亮船 | 2", "三只小猪 | 3", "晚安，小兔 | 4", "小星星 | 4"}));
  const auto stories = r.screen_->musics;
  ASSERT_EQ(stories.size(), 5u);
  EXPECT_EQ(stories[0].musicPath, r.app.server().baseURL() + "media/stories/xiaoxiong-shengri.mp3");
  EXPECT_EQ(stories[4].musicPath, r.app.server().baseURL() + "media/stories/xiaoxingxing.mp3");
  EXPECT_EQ(r.mediaAsked(), 0u);
}

TEST(BabyReading, CollectingIsOneWayAndTheMarkFollowsTheRecordWhenRowsAreReused) {
  // The short 320 by 480 screen makes the story list taller than its page, which the scrolling
  // below needs.
  Reading r({320, 480});
  r.tapInRow(r.videos(), 0, "collection");
  EXPECT_EQ(r.toast(), "成功收藏");
  EXPECT_EQ(r.screen_->videoArray[0].isCollection, "1");
  EXPECT_EQ(r.collectMark(r.videos(), 0), "shoucang2");
  // The clock moves on so that the next tap's toast is read on its own.
  r.app.advance(1000);
  r.tapInRow(r.videos(), 0, "collection");
  EXPECT_EQ(r.toast(), "已收藏");
  EXPECT_EQ(r.collectMark(r.videos(), 0), "shoucang2");
  r.app.advance(1000);

  // Confirming the filter reloads the video list: each row shows its own record's mark.
  r.app.tap("筛选");
  r.app.tap("确定");
  // After the reload only row 0 shows shoucang2, so the mark comes from each record and not from a
  // reused cell.
  for (int row = 0; row < 4; ++row) EXPECT_EQ(r.collectMark(r.videos(), row), row == 0 ? "shoucang2" : "shoucang1") << row;

  // The story list is taller than its page: the first story goes out of sight, its row
  // is reused further down, and it comes back.
  r.showStories();
  r.tapInRow(r.stories(), 0, "collection");
  EXPECT_EQ(r.toast(), "成功收藏");
  r.app.advance(1000);
  r.tapInRow(r.stories(), 0, "collection");
  EXPECT_EQ(r.toast(), "已收藏");
  EXPECT_EQ(r.screen_->musics[0].iscollection, "1");
  r.app.advance(1000);
  // An offset of 119 scrolls row 0 out of sight. Rows 3 and 4 may take its cell and must still
  // show shoucang1.
  r.stories().setContentOffset({0, 119});
  r.app.settle();
  ASSERT_FALSE(r.stories().cellForRow({0, 0}));
  EXPECT_EQ(r.collectMark(r.stories(), 3), "shoucang1");
  EXPECT_EQ(r.collectMark(r.stories(), 4), "shoucang1");
  r.stories().setContentOffset({0, 0});
  r.app.settle();
  // Back at the top, row 0 again shows its record's mark.
  EXPECT_EQ(r.collectMark(r.stories(), 0), "shoucang2");
  EXPECT_EQ(r.collectMark(r.stories(), 1), "shoucang1");
}

TEST(BabyReading, FilterChipsComeAndGoAndNeverChangeTheRows) {
  Reading r;
  const auto rows = r.app.rows(Locator::withTestId("videoList"));
  r.app.tap("筛选");
  r.app.tap(Locator::withTestId("tag1"));
  r.app.tap(Locator::withTestId("tag9"));
  r.app.tap(Locator::withTestId("tag48"));
  r.app.tap("确定");
  // tag1 and tag9 have the same title, and the chips keep the order they were tapped in.
  EXPECT_EQ(r.screen_->filter->titleArray, (std::vector<std::string>{"良好", "良好", "宇宙无敌超级美丽大帅哥"}));
  EXPECT_EQ(r.screen_->filter->IDs, (std::vector<std::string>{"1", "9", "48"}));
  EXPECT_GT(r.videos().rectForHeaderInSection(0).height(), 0);
  EXPECT_TRUE(r.app.shows("宇宙无敌超级美丽大帅哥"));
  EXPECT_EQ(r.app.rows(Locator::withTestId("videoList")), rows);

  // chipClose1 removes the second chip: the IDs go from 1, 9, 48 to 1, 48.
  r.app.tap(Locator::withTestId("chipClose1"));
  EXPECT_EQ(r.screen_->filter->IDs, (std::vector<std::string>{"1", "48"}));

  // The search clears every chip and leaves the typed text; no row changes.
  r.app.type("reacher", "小熊");
  r.app.tap(Locator::withTestId("sousuo"));
  EXPECT_TRUE(r.screen_->filter->titleArray.empty());
  EXPECT_EQ(r.videos().rectForHeaderInSection(0).height(), 0);
  EXPECT_EQ(r.screen_->searchtf.lock()->text(), "小熊");
  EXPECT_FALSE(r.screen_->searchtf.lock()->isFirstResponder());
  EXPECT_EQ(r.app.rows(Locator::withTestId("videoList")), rows);
  EXPECT_EQ(r.mediaAsked(), 0u);
}

TEST(BabyReading, EveryPlayButtonOpensTheOneSampleMovie) {
  // Rows 0 and 3 each get a fresh fixture, so each movie opens from an untouched screen.
  for (int row : {0, 3}) {
    SCOPED_TRACE(row);
    Reading r;
    r.tapInRow(r.videos(), row, "play");
    r.app.settle();
    auto movie = std::dynamic_pointer_cast<videoViewController>(r.app.topScreen());
    ASSERT_TRUE(movie);
    // No tabs listed means the tab bar is still hidden.
    EXPECT_TRUE(r.app.tabs().empty()) << "the tab bar stays hidden under the movie";
    EXPECT_EQ(movie->getNetworkUrl(), r.app.server().baseURL() + "media/sample.mov");
    auto stack = classStack(r.app);
    // The stack's pop gesture is enabled and has no delegate while the movie shows.
    EXPECT_TRUE(stack->interactivePopGestureRecognizer()->isEnabled());
    EXPECT_FALSE(stack->interactivePopGestureRecognizer()->delegate());
    // The movie is left to finish opening before backToPrevious is called.
    waitUntilOpened(r.app);
    movie->backToPrevious();
    r.app.settle();
    EXPECT_EQ(r.app.topScreen(), r.screen_);
  }
}

TEST(BabyReading, SelectingAStoryRowOnlyDeselectsItAndSharingOpensTheSheet) {
  Reading r;
  r.showStories();
  r.app.selectRow("月亮船");
  r.app.advance(500);
  // The selection is cleared, nothing is pushed, no HUD shows and nothing is requested.
  EXPECT_FALSE(r.stories().indexPathForSelectedRow());
  EXPECT_EQ(r.app.topScreen(), r.screen_);
  EXPECT_FALSE(r.app.hud());
  EXPECT_EQ(r.mediaAsked(), 0u);

  // The share button is found within the row showing 三只小猪.
  r.app.tap(Locator::withTestId("share").within(Locator::withText("三只小猪")));
  ASSERT_TRUE(r.app.sheet());
  EXPECT_EQ(r.app.sheet()->title, "分享到");
  r.app.pressAlertButton("取消");
}

TEST(BabyReading, TheHubsEighthActionPushesItWithTheTabBarHidden) {
  AppHarness app;
  launchWithMovie(app);
  auto hub = std::dynamic_pointer_cast<ClassViewController>(classStack(app)->viewControllers().at(0));
  ASSERT_TRUE(hub);
  // Calls the hub's action directly instead of tapping it. Going back lands on the hub again.
  hub->btnn8();
  app.settle();
  auto screen = std::dynamic_pointer_cast<BabyReadingViewController>(app.topScreen());
  ASSERT_TRUE(screen);
  EXPECT_TRUE(screen->hidesBottomBarWhenPushed());
  EXPECT_TRUE(app.tabs().empty());
  app.tapLeftBarItem();
  EXPECT_TRUE(apptest::showsClassHub(app));
}

}  // namespace
}  // namespace mediatest
