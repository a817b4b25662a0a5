// "我的点播": five sample rows; the expert's picture or name on any row opens the same
// expert page, and play on any row the same sample movie; a row itself opens nothing.
// The tab bar stays hidden under all of them.
#include <gtest/gtest.h>

#include <algorithm>

#include "MediaKit.h"
#include "console/OpenableScreens.h"
#include "expert/ExpertViewController.h"
#include "expert/PlayFilmViewController.h"
#include "expert/VideoCells.h"
#include "expert/videoViewController.h"
#include "shell/ConsoleOpenables.h"
#include "ui/Palette.h"

namespace mediatest {
namespace {

using apptest::AppHarness;
using platform::reader::Locator;

// Five rows read whole, with texts joined by " | "; all of them end with the same viewing-time
// text.
const std::vector<std::string> kRows = {
    "如何帮孩子度过入园焦虑 | 1001 | 点播价格:100/次 | 已观看1小时,剩余播放时间2分钟",
    "三岁看老：习惯养成的关键期 | 1001 | 点播价格:200/次 | 已观看1小时,剩余播放时间2分钟",
    "幼儿挑食怎么办 | 1002 | 点播价格:300/次 | 已观看1小时,剩余播放时间2分钟",
    "和孩子一起读绘本 | 1003 | 点播价格:1000/次 | 已观看1小时,剩余播放时间2分钟",
    "小小情绪管理师 | 1004 | 点播价格:400/次 | 已观看1小时,剩余播放时间2分钟",
};

TEST(FilmPage, ListsTheSampleVideosWithTheTabBarHidden) {
  AppHarness app;
  launchWithMovie(app);
  auto page = push(app, std::make_shared<PlayFilmViewController>());
  EXPECT_EQ(app.title(), "我的点播");
  EXPECT_TRUE(tabBarHidden(app));
  std::vector<std::string> seen;
  // The first screen may not show all five rows; scrollDown returns false at the end, and rows
  // already seen are skipped so each counts once, in first-seen order.
  do {
    for (const auto& row : app.rows()) {
      if (std::find(seen.begin(), seen.end(), row) == seen.end()) seen.push_back(row);
    }
  } while (app.scrollDown());
  EXPECT_EQ(seen, kRows);
  auto table = page->tableView.lock();
  ASSERT_TRUE(table);
  // The table spans the whole 375 width and is 15 points shorter than 667, from y 0.
  EXPECT_EQ(table->frame(), (platform::Rect{0, 0, 375, 667 - 15}));
  for (int row = 0; row < 5; ++row) EXPECT_EQ(table->rectForRow({0, row}).height(), 100) << row;
}

TEST(FilmPage, TheExpertsPictureShowsThePictureItNamesAsItsPlaceholder) {
  AppHarness app;
  launchWithMovie(app);
  auto page = push(app, std::make_shared<PlayFilmViewController>());
  auto table = page->tableView.lock();
  ASSERT_TRUE(table);
  for (int row : {0, 1}) {
    SCOPED_TRACE(row);
    auto cell = std::dynamic_pointer_cast<VideoMyTableViewCell>(table->cellForRow({0, row}));
    ASSERT_TRUE(cell);
    auto picture = cell->headImage.lock();
    ASSERT_TRUE(picture);
    // "wode-gerenxinxi" is no address: the loader leaves the placeholder of that name.
    EXPECT_EQ(picture->backdrop()->imageURL(), "wode-gerenxinxi");
    ASSERT_TRUE(picture->backdrop()->image());
    EXPECT_EQ(picture->backdrop()->image()->name, "wode-gerenxinxi");
  }
}

TEST(FilmPage, EveryExpertPictureAndNameOpensTheSameExpertPage) {
  AppHarness app;
  launchWithMovie(app);
  push(app, std::make_shared<PlayFilmViewController>());
  // A name in row 0, a picture in row 2, and a name matched anywhere on screen: all three must
  // open the same card.
  const std::vector<Locator> taps = {
      inRow(Locator::withText("专家:周慧敏"), kRows[0].substr(0, kRows[0].find(" |"))),
      inRow(Locator::withTestId("headImage"), "幼儿挑食怎么办"),
      Locator::withText("专家:陈立新"),
  };
  std::optional<std::vector<std::string>> card;
  for (const auto& tap : taps) {
    SCOPED_TRACE(tap.describe());
    app.tap(tap);
    EXPECT_EQ(app.title(), "专家详情");
    auto page = std::dynamic_pointer_cast<ExpertViewController>(app.topScreen());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->view()->backgroundColor(), kPaleGrey);
    EXPECT_TRUE(tabBarHidden(app));
    // The first page's rows become the card that every later page is compared with.
    if (!card) card = app.rows();
    EXPECT_EQ(app.rows(), *card);
    app.tapLeftBarItem();
    EXPECT_EQ(app.title(), "我的点播");
  }
  ASSERT_TRUE(card);
  // The card is one row, and it names 周慧敏 even when it is opened from 陈立新's name.
  ASSERT_EQ(card->size(), 1u);
  EXPECT_NE(card->front().find("周慧敏"), std::string::npos);
}

TEST(FilmPage, PlayOnAnyRowOpensTheSameSampleMovieAndARowOpensNothing) {
  AppHarness app;
  launchWithMovie(app);
  auto page = push(app, std::make_shared<PlayFilmViewController>());
  for (const std::string row : {"如何帮孩子度过入园焦虑", "和孩子一起读绘本"}) {
    SCOPED_TRACE(row);
    app.tap(inRow(Locator::withTestId("play"), row));
    ASSERT_TRUE(std::dynamic_pointer_cast<videoViewController>(app.topScreen()));
    // Every play button opens the same sample movie from the fake server, whichever row it sits
    // in.
    EXPECT_EQ(app.player()->address, app.server().baseURL() + "media/sample.mov");
    EXPECT_TRUE(tabBarHidden(app));
    waitUntilOpened(app);
    app.tap("退出全屏");
    app.tapLeftBarItem();
    EXPECT_EQ(app.topScreen(), page);
  }
  // Tapping a row's title pushes nothing and leaves no row selected.
  app.tap("幼儿挑食怎么办");
  EXPECT_EQ(app.topScreen(), page);
  auto table = page->tableView.lock();
  ASSERT_TRUE(table);
  EXPECT_FALSE(table->indexPathForSelectedRow());
}

TEST(FilmPage, APictureThatIsNoAddressLeavesItsPlaceholder) {
  AppHarness app;
  launchWithMovie(app);
  // A cell built alone at width 375 and filled from a TRVideo, with no table around it.
  auto cell = VideoTableViewCell_zq::fromLayout(375);
  TRVideo video;
  video.videoName = "亲子游戏";
  video.playPrice = "50";
  video.playCount = "7";
  video.videoImage = "no-such-picture";
  cell->setWithView(video);
  auto picture = cell->videoImage.lock();
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->backdrop()->imageURL(), "no-such-picture");
  ASSERT_TRUE(picture->backdrop()->image());
  // Unlike the earlier "wode-gerenxinxi" case, an image name that is not a picture leaves the
  // "touxiang2" placeholder.
  EXPECT_EQ(picture->backdrop()->image()->name, "touxiang2");
  EXPECT_EQ(cell->videoTitle.lock()->text(), "亲子游戏");
  // The price is shown wrapped as "点播价格:<price>/次"; the play count is shown as given.
  EXPECT_EQ(cell->playPreice.lock()->text(), "点播价格:50/次");
  EXPECT_EQ(cell->playCountOne.lock()->text(), "7");
}

// The console's sample favourites row wires its play button as the favourites do.
TEST(FilmPage, TheConsolesSampleFavouriteRowPlaysTheMovieWithTheTabBarHidden) {
  AppHarness app;
  launchWithMovie(app);
  platform::OpenableScreens openable;
  addOpenableScreens(openable);
  // The console makes the screen from its registered name; push returns it for the final
  // comparison.
  auto row = push(app, openable.make("VideoTableViewCell_zq"));
  EXPECT_FALSE(app.tabs().empty()) << "the console's own screen keeps the bar";
  app.tap(Locator::withTestId("play"));
  ASSERT_TRUE(std::dynamic_pointer_cast<videoViewController>(app.topScreen()));
  // The tab bar shows on the console's screen but is hidden once the movie screen is pushed.
  EXPECT_TRUE(app.tabs().empty()) << "the tab bar stays hidden under the movie";
  waitUntilOpened(app);
  app.tap("退出全屏");
  app.tapLeftBarItem();
  EXPECT_EQ(app.topScreen(), row);
}

}  // namespace
}  // namespace mediatest
