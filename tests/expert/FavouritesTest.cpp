// The favourites' video and story tabs: a long press shows or hides the delete buttons
// of its own tab; a delete removes its row at once, and the rows that moved up then act
// on the items they show; tapping a story marks it the one playing; the row buttons
// open the expert's page, the movie screen and the share sheet.
#include <gtest/gtest.h>

#include "MediaKit.h"
#include "controllers/Screen.h"
#include "expert/ExpertViewController.h"
#include "expert/MyPutViewController_zq.h"
#include "expert/videoViewController.h"
#include "reader/ActionError.h"

namespace mediatest {
namespace {

using apptest::AppHarness;
using platform::reader::Locator;

const std::vector<std::string> kVideos = {"如何帮孩子度过入园焦虑", "三岁看老：习惯养成的关键期", "幼儿挑食怎么办",
                                          "和孩子一起读绘本", "小小情绪管理师"};
const std::vector<std::string> kStories = {"小星星", "两只老虎", "找朋友", "拔萝卜", "数鸭子"};

struct Favourites {
  explicit Favourites(platform::Size size = platform::Screen::kDefaultSize)
      : app(apptest::AppHarnessOptions().withScreen(size)) {
    launchWithMovie(app);
    screen = push(app, std::make_shared<MyPutViewController_zq>());
  }
  // Shows the Q&A tab and waits until its posts are laid out.
  void openFeed() {
    showTab("专家知道");
    ASSERT_TRUE(app.runUntil([&] { return screen->feed->table()->numberOfRows(0) == 6; }));
  }
  void showTab(const std::string& tab) {
    app.tap(tab);
    app.advance(200);
  }
  // The first text of each row of the tab's list, top to bottom.
  std::vector<std::string> titles(const std::weak_ptr<platform::TableView>& list) {
    std::vector<std::string> out;
    auto table = list.lock();
    if (!table) return out;
    for (const auto& row : app.rows(Locator::withTestId(table->testId()))) {
      std::string text = row;
      const std::string mark = "播放中 | ";
      if (text.rfind(mark, 0) == 0) text = text.substr(mark.size());
      out.push_back(text.substr(0, text.find(" |")));
    }
    return out;
  }
  // The rows whose delete button shows.
  int shownDeleteButtons(const std::weak_ptr<platform::TableView>& list, const char* testId) {
    int shown = 0;
    auto table = list.lock();
    for (const auto& cell : table->visibleCells()) {
      for (const auto& view : cell->contentView()->subviews()) {
        if (view->testId() == testId && !view->isHidden()) ++shown;
      }
    }
    return shown;
  }
  // Every button of every row on screen carries its row.
  void expectStamped(const std::weak_ptr<platform::TableView>& list) {
    auto table = list.lock();
    for (const auto& path : table->indexPathsForVisibleRows()) {
      for (const auto& view : table->cellForRow(path)->contentView()->subviews()) {
        if (std::dynamic_pointer_cast<platform::Button>(view)) {
          EXPECT_EQ(view->tag(), path.row) << path.row;
        }
      }
    }
  }
  std::vector<std::string> playing() {
    std::vector<std::string> out;
    for (const auto& music : screen->musics) {
      if (music.playNow) out.push_back(music.musicName);
    }
    return out;
  }

  AppHarness app;
  std::shared_ptr<MyPutViewController_zq> screen;
};

TEST(Favourites, ListsTheSampleVideosAndStoriesWithTheDeleteButtonsHidden) {
  Favourites f;
  EXPECT_EQ(f.app.title(), "我的收藏");
  EXPECT_TRUE(tabBarHidden(f.app));
  EXPECT_EQ(f.titles(f.screen->videoTable), kVideos);
  EXPECT_EQ(f.app.rows(Locator::withTestId("videoTable")).at(3), "和孩子一起读绘本 | 点播价格:1000/次 | 1003");
  EXPECT_EQ(f.shownDeleteButtons(f.screen->videoTable, "deleBtn"), 0);
  f.showTab("听故事");
  EXPECT_EQ(f.app.rows(Locator::withTestId("musicTable")),
            (std::vector<std::string>{"小星星 | 1", "两只老虎 | 2", "找朋友 | 3", "拔萝卜 | 4", "数鸭子 | 4"}));
  EXPECT_EQ(f.shownDeleteButtons(f.screen->musicTable, "delBtn"), 0);
  auto videos = f.screen->videoTable.lock();
  auto stories = f.screen->musicTable.lock();
  EXPECT_EQ(stories->frame().height(), videos->frame().height() - 140);
  const struct {
    std::shared_ptr<platform::TableView> table;
    double rowHeight;
  } tabs[] = {{videos, 80}, {stories, 71}};
  for (const auto& tab : tabs) {
    for (int row = 0; row < 5; ++row) EXPECT_EQ(tab.table->rectForRow({0, row}).height(), tab.rowHeight) << row;
  }
}

TEST(Favourites, ALongPressTogglesTheDeleteButtonsOfItsOwnTabOnly) {
  Favourites f;
  f.app.longPress("三岁看老：习惯养成的关键期");
  EXPECT_EQ(f.shownDeleteButtons(f.screen->videoTable, "deleBtn"), 5);
  f.showTab("听故事");
  EXPECT_EQ(f.shownDeleteButtons(f.screen->musicTable, "delBtn"), 0);
  f.app.longPress("拔萝卜");
  EXPECT_EQ(f.shownDeleteButtons(f.screen->musicTable, "delBtn"), 5);
  f.app.longPress("小星星");
  EXPECT_EQ(f.shownDeleteButtons(f.screen->musicTable, "delBtn"), 0);
  f.showTab("看视频");
  EXPECT_EQ(f.shownDeleteButtons(f.screen->videoTable, "deleBtn"), 5);
  f.app.longPress("小小情绪管理师");
  EXPECT_EQ(f.shownDeleteButtons(f.screen->videoTable, "deleBtn"), 0);
}

// Deleting a row and then pressing a button on the row that moved into its place acts
// on the item that row shows.
TEST(Favourites, AfterADeleteTheRowsThatMovedUpActOnTheirOwnItems) {
  struct Case {
    const char* tab;
    const char* testId;
    std::vector<std::string> all;
    std::vector<const char*> deletes;  // by the title the row shows when pressed
    std::vector<std::string> left;
  };
  const std::vector<Case> cases = {
      {"看视频",
       "deleBtn",
       kVideos,
       {"三岁看老：习惯养成的关键期", "幼儿挑食怎么办"},
       {"如何帮孩子度过入园焦虑", "和孩子一起读绘本", "小小情绪管理师"}},
      {"看视频",
       "deleBtn",
       kVideos,
       {"如何帮孩子度过入园焦虑", "三岁看老：习惯养成的关键期", "幼儿挑食怎么办", "和孩子一起读绘本", "小小情绪管理师"},
       {}},
      {"听故事", "delBtn", kStories, {"两只老虎", "找朋友"}, {"小星星", "拔萝卜", "数鸭子"}},
      {"听故事", "delBtn", kStories, {"数鸭子", "小星星", "拔萝卜"}, {"两只老虎", "找朋友"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tab) + " " + c.deletes.front());
    Favourites f;
    f.showTab(c.tab);
    const bool videos = std::string(c.tab) == "看视频";
    const auto& list = videos ? f.screen->videoTable : f.screen->musicTable;
    f.app.longPress(c.all.front());
    for (const char* title : c.deletes) {
      f.app.tap(inRow(Locator::withTestId(c.testId), title));
      f.expectStamped(list);
    }
    EXPECT_EQ(f.titles(list), c.left);
    EXPECT_EQ(videos ? f.screen->viedeoArray.size() : f.screen->musics.size(), c.left.size());
    EXPECT_EQ(list.lock()->rowDeletions().size(), c.deletes.size());
    EXPECT_EQ(list.lock()->rowDeletions().back().animation, platform::RowAnimation::left);
  }
}

TEST(Favourites, TappingAStoryMarksItAloneAndDeletingItLeavesNoneMarked) {
  Favourites f;
  f.showTab("听故事");
  const Locator stories = Locator::withTestId("musicTable");
  f.app.tap("找朋友");
  EXPECT_EQ(f.playing(), (std::vector<std::string>{"找朋友"}));
  f.app.tap("小星星");
  EXPECT_EQ(f.playing(), (std::vector<std::string>{"小星星"}));
  EXPECT_EQ(f.app.rows(stories).front(), "播放中 | 小星星 | 1");
  EXPECT_EQ(f.app.rows(stories).at(2), "找朋友 | 3");
  EXPECT_FALSE(f.screen->musicTable.lock()->indexPathForSelectedRow());

  // After a delete above it, a tap on a row marks the story that row shows.
  f.app.longPress("两只老虎");
  f.app.tap(inRow(Locator::withTestId("delBtn"), "两只老虎"));
  f.app.tap("拔萝卜");
  EXPECT_EQ(f.playing(), (std::vector<std::string>{"拔萝卜"}));
  f.app.tap(inRow(Locator::withTestId("delBtn"), "拔萝卜"));
  EXPECT_TRUE(f.playing().empty());
  for (const auto& row : f.app.rows(stories)) EXPECT_EQ(row.find("播放中"), std::string::npos) << row;

  // The player bar's track change marks the same way; an index past the list marks none.
  f.screen->startMusic(1);
  EXPECT_EQ(f.playing(), (std::vector<std::string>{"找朋友"}));
  f.screen->reloadMusic(9);
  EXPECT_TRUE(f.playing().empty());
}

TEST(Favourites, AVideoRowOnlyDeselectsAndItsButtonsOpenTheirScreens) {
  Favourites f;
  f.app.tap("幼儿挑食怎么办");
  EXPECT_EQ(f.app.topScreen(), f.screen);
  EXPECT_FALSE(f.screen->videoTable.lock()->indexPathForSelectedRow());

  f.app.tap(inRow(Locator::withTestId("videoImage"), "和孩子一起读绘本"));
  ASSERT_TRUE(std::dynamic_pointer_cast<ExpertViewController>(f.app.topScreen()));
  f.app.tapLeftBarItem();
  f.app.tap(inRow(Locator::withTestId("play"), "小小情绪管理师"));
  ASSERT_TRUE(std::dynamic_pointer_cast<videoViewController>(f.app.topScreen()));
  waitUntilOpened(f.app);
  f.app.tap("退出全屏");
  f.app.tapLeftBarItem();
  EXPECT_EQ(f.app.topScreen(), f.screen);

  for (const auto& [tab, row] :
       std::vector<std::pair<std::string, std::string>>{{"看视频", "幼儿挑食怎么办"}, {"听故事", "找朋友"}}) {
    SCOPED_TRACE(tab);
    f.showTab(tab);
    f.app.tap(inRow(Locator::withTestId("share"), row));
    EXPECT_TRUE(cancelShareSheet(f.app));
  }
}

// "取消收藏" removes its post at once; the rows that moved up then act on their own posts.
TEST(Favourites, APostLeavesAtOnceAndTheRowsThatMovedUpActOnTheirOwnPosts) {
  Favourites f({375, 2400});
  f.openFeed();
  FeedTable& feed = *f.screen->feed;
  const auto posts = feed.posts();
  for (int row = 0; row < 4; ++row) {
    auto cell = feed.cellAt(row);
    ASSERT_TRUE(cell);
    EXPECT_FALSE(cell->shou_button.lock()) << "the favourites' posts have no collect button";
  }

  f.app.tap(inRow(Locator::withText("取消收藏"), "豆豆妈妈"));
  EXPECT_FALSE(f.app.alert());
  EXPECT_EQ(feed.table()->numberOfRows(0), 5);
  EXPECT_EQ(feed.recordAt(0)->messageBody, posts[1]);

  // The row now first unfolds its own post, and leaves with it.
  f.app.tap(inRow(Locator::withText("展开"), "天天爸爸"));
  EXPECT_FALSE(feed.recordAt(0)->foldOrNot);
  for (int row = 1; row < 5; ++row) EXPECT_TRUE(feed.recordAt(row)->foldOrNot) << row;
  f.app.tap(inRow(Locator::withText("取消收藏"), "天天爸爸"));
  EXPECT_EQ(feed.table()->numberOfRows(0), 4);
  EXPECT_EQ(feed.recordAt(0)->messageBody, posts[2]);
  for (const auto& path : feed.table()->indexPathsForVisibleRows()) {
    EXPECT_EQ(feed.cellAt(path.row)->stamp, path.row);
  }
  EXPECT_EQ(feed.posts().size(), 6u);

  f.app.tap(inRow(Locator::withText("fenxiang"), "阳阳爸爸"));
  EXPECT_TRUE(cancelShareSheet(f.app));

  f.app.selectRow("朵朵妈妈");
  EXPECT_EQ(f.app.topScreen(), f.screen);
  EXPECT_FALSE(feed.table()->indexPathForSelectedRow());
}

TEST(Favourites, AnEmptiedTabHasNoRowToLongPress) {
  Favourites f;
  f.app.longPress(kVideos.front());
  for (const auto& title : kVideos) f.app.tap(inRow(Locator::withTestId("deleBtn"), title));
  EXPECT_EQ(f.screen->videoTable.lock()->numberOfRows(0), 0);
  EXPECT_THROW(f.app.longPress(kVideos.front()), platform::reader::ActionError);
  EXPECT_FALSE(f.screen->isClick);
}

}  // namespace
}  // namespace mediatest
