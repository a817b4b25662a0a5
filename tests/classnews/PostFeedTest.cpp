// The activity and album feeds: paging fifteen at a time, pulls that fail or are
// overtaken, deleting one's own post by the id taken at the tap, the composer's post
// reloading the list, the picture viewer opened from a row, and the director's class
// pick.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "ComposerKit.h"
#include "ToastCases.h"
#include "FeedKit.h"
#include "classnews/ActivityViewController.h"
#include "classnews/AlbumReleaseViewController.h"
#include "classnews/SJAvatarBrowser.h"
#include "classnews/TeaPushlingViewController.h"
#include "controllers/AlertView.h"
#include "shell/TabBarController.h"

namespace classnewstest {
namespace {

using apptest::AppHarness;
using apptest::AppHarnessOptions;
using platform::ScriptedReply;
using platform::reader::Locator;
using namespace std::chrono_literals;

// The signed-in teacher's id. Rows with this author id count as the user's own and show a delete
// button.
const std::string kTeacherId = apptest::teacherRecord().value("teacher_id", "");

template <class Feed>
std::vector<std::string> shownTexts(const Feed& feed) {
  std::vector<std::string> texts;
  // A post with no text reads as the empty string.
  for (const auto& post : feed.babyArray.rows()) texts.push_back(feedPostOf(post).text.value_or(""));
  return texts;
}

// Both pull decorations have stopped. Tests check this after every kind of reply, including failed
// and dropped ones.
bool decorationsEnded(const AppHarness& app) { return !app.list().headerRefreshing && !app.list().footerRefreshing; }

std::shared_ptr<ActivityViewController> openActivities(AppHarness& app, const platform::Json& record = apptest::teacherRecord()) {
  auto feed = std::make_shared<ActivityViewController>();
  openFeed(app, record, feed);
  return feed;
}

TEST(ActivityFeedTest, OpensOnPageOneAndEachPullUpAppendsTheNextPage) {
  AppHarness app;
  // Five pages of 15, 15, 4, none and 1. Short and empty pages do not stop the next pull-up from
  // asking for more.
  app.server().replies(kActivityListPath,
                       {listReply(activities("p1", 15)), listReply(activities("p2", 15)), listReply(activities("p3", 4)),
                        listReply({}), listReply(activities("p5", 1))});
  auto feed = openActivities(app);
  EXPECT_EQ(app.title(), "校园活动");
  ASSERT_TRUE(app.runUntil([&] { return feed->page() == 1; }));
  EXPECT_TRUE(decorationsEnded(app));
  EXPECT_FALSE(app.hud()) << "the decorations show the activity, no loading look";
  EXPECT_TRUE(app.shows("p1-1"));
  for (int page = 2; page <= 5; ++page) {
    app.pullUp();
    ASSERT_TRUE(app.runUntil([&] { return feed->page() == page; })) << page;
  }
  // 15 + 15 + 4 + 0 + 1 = 35 rows.
  EXPECT_EQ(feed->babyArray.rows().size(), 15u + 15 + 4 + 0 + 1) << "the empty page appends nothing";
  EXPECT_EQ(shownTexts(*feed).back(), "p5-1") << "the page after the empty one is asked next";
  // start steps by the limit of 15, and page n asks start = 15 × (n − 1): pages 1 to 5 give 0, 15,
  // 30, 45 and 60.
  EXPECT_EQ(queryValues(app, kActivityListPath, "start"), (std::vector<std::string>{"0", "15", "30", "45", "60"}));
  EXPECT_EQ(queryValues(app, kActivityListPath, "limit"), std::vector<std::string>(5, "15"));
  EXPECT_EQ(queryValues(app, kActivityListPath, "kindergarten_id"), std::vector<std::string>(5, "101"));
  EXPECT_TRUE(decorationsEnded(app));
}

TEST(ActivityFeedTest, APullDownKeepsTheRowsUntilItsPageOneReplacesThem) {
  AppHarness app;
  app.server().replies(kActivityListPath, {listReply(activities("old", 15)), listReply(activities("old2", 3)),
                                           listReply(activities("new", 2)).after(300ms)});
  auto feed = openActivities(app);
  ASSERT_TRUE(app.runUntil([&] { return feed->page() == 1; }));
  app.pullUp();
  ASSERT_TRUE(app.runUntil([&] { return feed->page() == 2; }));
  app.pull();
  ASSERT_TRUE(app.waitForRequests(kActivityListPath, 3));
  // 15 rows from page 1 plus 3 from page 2.
  EXPECT_EQ(feed->babyArray.rows().size(), 18u) << "the old rows stay while page 1 is on its way";
  ASSERT_TRUE(app.runUntil([&] { return feed->babyArray.rows().size() == 2; }));
  EXPECT_EQ(shownTexts(*feed), (std::vector<std::string>{"new-1", "new-2"}));
  // The pull-down asks for start 0 and replaces the rows instead of appending.
  EXPECT_EQ(queryValues(app, kActivityListPath, "start").back(), "0");
  EXPECT_TRUE(decorationsEnded(app));
}

TEST(ActivityFeedTest, AFailedPullUpKeepsTheRowsAndTheSamePageIsAskedAgain) {
  // Each case gives a reply (a refusal carrying "查询失败" or a cut-off connection), a label and the
  // toast it should show.
  const auto cases = apptest::refusedOrCutOff("查询失败");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AppHarness app;
    app.server().replies(kActivityListPath,
                         {listReply(activities("p1", 15)), c.reply, listReply(activities("p2", 2))});
    auto feed = openActivities(app);
    ASSERT_TRUE(app.runUntil([&] { return feed->page() == 1; }));
    app.pullUp();
    ASSERT_TRUE(app.runUntil([&] { return hudText(app) == c.toast; }));
    EXPECT_EQ(feed->babyArray.rows().size(), 15u);
    EXPECT_TRUE(decorationsEnded(app));
    app.advance(1000);
    app.pullUp();
    ASSERT_TRUE(app.runUntil([&] { return feed->page() == 2; }));
    // The failed pull-up does not advance the page, so the retry asks start 15 again.
    EXPECT_EQ(queryValues(app, kActivityListPath, "start"), (std::vector<std::string>{"0", "15", "15"}));
    // 15 kept rows plus the 2 from the retried page.
    EXPECT_EQ(feed->babyArray.rows().size(), 17u);
  }
}

TEST(ActivityFeedTest, APullUpReplyThatComesAfterANewerPullDownIsDroppedYetEndsItsDecoration) {
  AppHarness app;
  // The pull-up reply is delayed 400 ms, so the pull-down sent after it answers first.
  app.server().replies(kActivityListPath, {listReply(activities("p1", 15)), listReply(activities("late", 15)).after(400ms),
                                           listReply(activities("fresh", 1))});
  auto feed = openActivities(app);
  ASSERT_TRUE(app.runUntil([&] { return feed->page() == 1; }));
  app.pullUp();
  ASSERT_TRUE(app.waitForRequests(kActivityListPath, 2));
  app.pull();
  ASSERT_TRUE(app.runUntil([&] { return feed->babyArray.rows().size() == 1; }));
  // An always-false predicate just runs the loop for 600 and returns false, which is long enough
  // for the delayed reply to land.
  EXPECT_FALSE(app.runUntil([] { return false; }, 600)) << "let the late reply arrive";
  EXPECT_EQ(shownTexts(*feed), std::vector<std::string>{"fresh-1"});
  // The late pull-up reply is ignored: the page stays 1 and the rows are only the fresh one, yet
  // the footer decoration still ends.
  EXPECT_EQ(feed->page(), 1);
  EXPECT_TRUE(decorationsEnded(app));
}

TEST(ActivityFeedTest, ARootThatIsNoListIsNoRows) {
  AppHarness app;
  // A success reply whose data is an object, not an array; the feed shows zero rows and stops its
  // decorations.
  app.server().reply(kActivityListPath, ScriptedReply::json(apptest::successReply(platform::Json{{"a", 1}})));
  auto feed = openActivities(app);
  ASSERT_TRUE(app.runUntil([&] { return feed->page() == 1; }));
  EXPECT_TRUE(feed->babyArray.rows().empty());
  EXPECT_TRUE(decorationsEnded(app));
}

// ---- Deleting.

std::vector<platform::Json> ownAndOthers() {
  // The first row is by another author ("9999"); the other two are the signed-in teacher's own.
  return {activityRow("31", "9999", "别人的活动"), activityRow("32", kTeacherId, "我的第一条"),
          activityRow("33", kTeacherId, "我的第二条")};
}

void tapDeleteOf(AppHarness& app, const std::string& text) {
  // Finds the delete button inside the row whose text is `text`.
  app.tap(Locator::withText("删除").within(Locator::withText(text)));
}

TEST(ActivityFeedTest, DeleteShowsOnOwnPostsAndRemovesThePostAfterTheConfirmation) {
  AppHarness app;
  app.server().reply(kActivityListPath, listReply(ownAndOthers()));
  // The delete reply is delayed 100 ms, so the "正在删除..." HUD can be seen before the row goes.
  app.server().reply(kActivityDeletePath, ScriptedReply::json(apptest::successReply(nullptr, "删除成功")).after(100ms));
  auto feed = openActivities(app);
  ASSERT_TRUE(app.runUntil([&] { return feed->page() == 1; }));
  EXPECT_FALSE(app.exists(Locator::withText("删除").within(Locator::withText("别人的活动"))));
  tapDeleteOf(app, "我的第二条");
  auto alert = app.alert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->message, "确认删除!");
  app.pressAlertButton("取消");
  // Cancelling the confirmation sends no request.
  EXPECT_EQ(app.server().requestsTo(kActivityDeletePath).size(), 0u);

  tapDeleteOf(app, "我的第二条");
  app.pressAlertButton("确认");
  ASSERT_TRUE(app.runUntil([&] { return hudText(app) == "正在删除..."; }));
  ASSERT_TRUE(app.runUntil([&] { return feed->babyArray.rows().size() == 2; }));
  EXPECT_EQ(queryValues(app, kActivityDeletePath, "activity_id"), std::vector<std::string>{"33"});
  EXPECT_EQ(shownTexts(*feed), (std::vector<std::string>{"别人的活动", "我的第一条"}));
  auto table = feed->tab.lock();
  ASSERT_TRUE(table && !table->rowDeletions().empty());
  // The third row, section 0 row 2, is removed with a left slide instead of a table reload.
  EXPECT_EQ(table->rowDeletions().back().paths, (std::vector<platform::IndexPath>{{0, 2}}));
  EXPECT_EQ(table->rowDeletions().back().animation, platform::RowAnimation::left);
  // No HUD may appear in the next 200, so the loading look is gone once the row is removed.
  EXPECT_FALSE(app.runUntil([&] { return app.hud().has_value(); }, 200)) << "the loading look is gone";
  // The row is removed locally, and the list is not asked for again.
  EXPECT_EQ(app.server().requestsTo(kActivityListPath).size(), 1u) << "the list is not reloaded";
}

TEST(ActivityFeedTest, TheDeleteRemovesThePostTappedEvenWhenTheListMovedMeanwhile) {
  AppHarness app;
  std::vector<platform::Json> moved = ownAndOthers();
  moved.insert(moved.begin(), activityRow("40", "9999", "新来的活动"));
  // The pull-down's reply arrives 200 ms later with a new post on top, so the tap lands on the old
  // list and the list moves before the confirmation.
  app.server().replies(kActivityListPath, {listReply(ownAndOthers()), listReply(moved).after(200ms)});
  app.server().reply(kActivityDeletePath, ScriptedReply::json(apptest::successReply(nullptr, "删除成功")).after(200ms));
  auto feed = openActivities(app);
  ASSERT_TRUE(app.runUntil([&] { return feed->page() == 1; }));
  app.pull();
  ASSERT_TRUE(app.waitForRequests(kActivityListPath, 2));
  tapDeleteOf(app, "我的第一条");  // row 1 when tapped
  ASSERT_TRUE(app.runUntil([&] { return feed->babyArray.rows().size() == 4; })) << "the list moved under the alert";
  app.pressAlertButton("确认");
  ASSERT_TRUE(app.waitForRequests(kActivityDeletePath, 1));
  // Calling deleateModel directly stands in for a second confirmation. It must not send another
  // delete while the first is pending.
  feed->deleateModel();  // a second confirmation while the first delete is on its way
  ASSERT_TRUE(app.runUntil([&] { return feed->babyArray.rows().size() == 3; }));
  // The id 32 was taken at the tap, so the tapped post is deleted even though row 1 now holds
  // "别人的活动".
  EXPECT_EQ(queryValues(app, kActivityDeletePath, "activity_id"), std::vector<std::string>{"32"})
      << "one delete, of the post tapped";
  EXPECT_EQ(shownTexts(*feed), (std::vector<std::string>{"新来的活动", "别人的活动", "我的第二条"}))
      << "row 1 now holds another post; the one tapped went";
  auto table = feed->tab.lock();
  ASSERT_TRUE(table);
  // The removed row's path reflects the moved list: "我的第一条" sat at row 2 once the new post was
  // added on top.
  EXPECT_EQ(table->rowDeletions().back().paths, (std::vector<platform::IndexPath>{{0, 2}}));
}

TEST(ActivityFeedTest, EveryFailedDeleteReadsConnectionTimeoutAndKeepsTheList) {
  // A refusal carrying its own message and a dropped connection both show the timeout text. Each
  // case's second reply succeeds, showing a failure does not block the next delete.
  struct Case {
    const char* what;
    ScriptedReply reply;
  } cases[] = {
      {"a refusal with a message of its own", ScriptedReply::json(apptest::failureReply("无权删除"))},
      {"a lost connection", ScriptedReply::dropped()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AppHarness app;
    app.server().reply(kActivityListPath, listReply(ownAndOthers()));
    app.server().replies(kActivityDeletePath,
                         {c.reply, ScriptedReply::json(apptest::successReply(nullptr, "删除成功"))});
    auto feed = openActivities(app);
    ASSERT_TRUE(app.runUntil([&] { return feed->page() == 1; }));
    tapDeleteOf(app, "我的第一条");
    app.pressAlertButton("确认");
    ASSERT_TRUE(app.runUntil([&] { return hudText(app) == "连接超时,请稍后再试"; }));
    EXPECT_EQ(feed->babyArray.rows().size(), 3u);
    app.advance(1000);
    tapDeleteOf(app, "我的第一条");
    app.pressAlertButton("确认");
    ASSERT_TRUE(app.runUntil([&] { return feed->babyArray.rows().size() == 2; })) << "a failure lets the next try go";
  }
}

// ---- Publishing and pictures.

TEST(ActivityFeedTest, APublishedPostClosesTheComposerAndReloadsFromPageOne) {
  AppHarness app;
  app.server().replies(kActivityListPath, {listReply(activities("p1", 15)), listReply(activities("p2", 1)),
                                           listReply({activityRow("50", kTeacherId, "秋游通知")})});
  app.server().reply(kActivityPath, ScriptedReply::json(apptest::successReply(nullptr, "发布成功")));
  auto feed = openActivities(app);
  ASSERT_TRUE(app.runUntil([&] { return feed->page() == 1; }));
  app.pullUp();
  ASSERT_TRUE(app.runUntil([&] { return feed->page() == 2; }));
  // The right bar item opens the activity composer.
  app.tapRightBarItem();
  app.settle();
  ASSERT_EQ(app.topScreen()->className(), "PublishingViewController");
  typeText(app, "秋游通知");
  tapSend(app);
  // Waits until the composer is popped and the reload has replaced the rows.
  ASSERT_TRUE(app.runUntil([&] { return app.topScreen() == feed && feed->babyArray.rows().size() == 1; }));
  EXPECT_EQ(shownTexts(*feed), std::vector<std::string>{"秋游通知"});
  // The reload starts again from 0 instead of asking for the next page.
  EXPECT_EQ(queryValues(app, kActivityListPath, "start").back(), "0");
  EXPECT_TRUE(app.exists(Locator::withText("删除").within(Locator::withText("秋游通知"))));
}

TEST(ActivityFeedTest, ATapOnAPictureOpensTheViewerOnThatPictureOfThePost) {
  AppHarness app(AppHarnessOptions().withScreen({320, 568}));
  std::string nine;
  // Builds the post's picture list "upload/p1.jpg,…,upload/p9.jpg", comma-joined with no leading
  // comma.
  for (int i = 1; i <= 9; ++i) nine += (i > 1 ? "," : "") + std::string("upload/p") + std::to_string(i) + ".jpg";
  app.server().reply(kActivityListPath, listReply({activityRow("1", "9999", "九张照片", nine)}));
  auto feed = openActivities(app);
  ASSERT_TRUE(app.runUntil([&] { return feed->page() == 1; }));
  // post-picture-3 is the post's third picture.
  app.tap(Locator::withTestId("post-picture-3"));
  auto viewer = SJAvatarBrowser::onKeyWindow();
  ASSERT_TRUE(viewer) << "the viewer shows at once";
  EXPECT_TRUE(app.shows("p3.jpg")) << "a person reads the pictures";
  EXPECT_EQ(viewer->subviews().size(), 9u);
  // currentPage counts from 0, so 2 is the third picture. On a 320-wide screen its offset is 2 ×
  // 320 = 640.
  EXPECT_EQ(viewer->currentPage(), 2);
  EXPECT_EQ(viewer->contentOffset().x, 640);
  // Tapping the browser closes it; the advance lets it leave the key window.
  app.tap(Locator::withTestId(SJAvatarBrowser::kTestId));
  app.advance(500);
  EXPECT_FALSE(SJAvatarBrowser::onKeyWindow());
}

// ---- The albums.

TEST(AlbumFeedTest, TheTeachersAlbumIsOfTheirClassAndLeavingShowsTheTabBar) {
  AppHarness app;
  // One album post by the signed-in teacher and one by another author ("1005"), so only the first
  // shows delete.
  app.server().reply(kAlbumListPath, listReply({albumRow("7", kTeacherId, "树叶贴画"), albumRow("6", "1005", "音乐课")}));
  auto feed = std::make_shared<AlbumReleaseViewController>();
  openFeed(app, apptest::teacherRecord(), feed);
  ASSERT_TRUE(app.runUntil([&] { return feed->page() == 1; }));
  EXPECT_EQ(app.title(), "班级相册");
  EXPECT_EQ(queryValues(app, kAlbumListPath, "class_id"),
            std::vector<std::string>{apptest::teacherRecord().value("class_id", "")});
  EXPECT_EQ(queryValues(app, kAlbumListPath, "start"), std::vector<std::string>{"0"});
  // The tab bar is hidden while the album shows, and it comes back after the back tap below.
  EXPECT_TRUE(app.app().myTabar->tabBar()->isHidden());
  EXPECT_TRUE(app.exists(Locator::withText("删除").within(Locator::withText("树叶贴画"))));
  EXPECT_FALSE(app.exists(Locator::withText("删除").within(Locator::withText("音乐课"))));

  app.server().reply(kAlbumDeletePath, ScriptedReply::json(apptest::successReply(nullptr, "删除成功")));
  tapDeleteOf(app, "树叶贴画");
  app.pressAlertButton("确认");
  ASSERT_TRUE(app.runUntil([&] { return feed->babyArray.rows().size() == 1; }));
  // The delete names the album post by its album_id.
  EXPECT_EQ(queryValues(app, kAlbumDeletePath, "album_id"), std::vector<std::string>{"7"});

  app.tapLeftBarItem();
  app.settle();
  EXPECT_TRUE(apptest::showsClassHub(app));
  EXPECT_FALSE(app.app().myTabar->tabBar()->isHidden());
}

std::shared_ptr<TeaPushlingViewController> openDirectorsAlbum(AppHarness& app) {
  auto feed = std::make_shared<TeaPushlingViewController>();
  openFeed(app, apptest::directorRecord(), feed);
  return feed;
}

// Taps the shown class name to open the class list, then selects `picked` there.
void pickClass(AppHarness& app, const std::string& shown, const std::string& picked) {
  app.tap(shown);
  app.settle();
  app.selectRow(picked);
}

TEST(AlbumFeedTest, TheDirectorPicksTheClassWhoseAlbumShows) {
  AppHarness app;
  app.server().replies(kAlbumListPath, {listReply({albumRow("1", "1002", "小一班午睡")}),
                                        listReply({albumRow("2", "1003", "大一班跳绳")})});
  auto feed = openDirectorsAlbum(app);
  ASSERT_TRUE(app.runUntil([&] { return feed->page() == 1; }));
  EXPECT_TRUE(app.shows("小一班"));
  // The director's album has no right bar item, so there is no way to open a composer.
  EXPECT_TRUE(app.barItems(platform::reader::BarSide::right).empty()) << "no composer";
  pickClass(app, "小一班", "大一班");
  ASSERT_TRUE(app.runUntil([&] { return shownTexts(*feed) == std::vector<std::string>{"大一班跳绳"}; }));
  // Each pick reloads from start 0 with the picked class's id.
  EXPECT_EQ(queryValues(app, kAlbumListPath, "class_id"), (std::vector<std::string>{"301", "303"}));
  EXPECT_EQ(queryValues(app, kAlbumListPath, "start"), (std::vector<std::string>{"0", "0"}));
  EXPECT_TRUE(decorationsEnded(app));
}

TEST(AlbumFeedTest, AReplyForAClassPickedBeforeIsDropped) {
  AppHarness app;
  // The reply for 大一班 is delayed 400 ms, so the later pick of 中一班 is answered first. The late
  // reply must not replace the rows.
  app.server().replies(kAlbumListPath, {listReply({albumRow("1", "1002", "小一班午睡")}),
                                        listReply({albumRow("2", "1003", "大一班跳绳")}).after(400ms),
                                        listReply({albumRow("3", "1001", "中一班贴画")})});
  auto feed = openDirectorsAlbum(app);
  ASSERT_TRUE(app.runUntil([&] { return feed->page() == 1; }));
  pickClass(app, "小一班", "大一班");
  ASSERT_TRUE(app.waitForRequests(kAlbumListPath, 2));
  pickClass(app, "大一班", "中一班");
  ASSERT_TRUE(app.runUntil([&] { return shownTexts(*feed) == std::vector<std::string>{"中一班贴画"}; }));
  EXPECT_FALSE(app.runUntil([] { return false; }, 600)) << "let the late reply arrive";
  EXPECT_EQ(shownTexts(*feed), std::vector<std::string>{"中一班贴画"});
}

TEST(AlbumFeedTest, ADirectorWithoutClassesAsksWithoutAClass) {
  AppHarness app;
  app.server().reply(kAlbumListPath, listReply({}));
  auto feed = std::make_shared<TeaPushlingViewController>();
  // Signs in without launchAs, so no class list is scripted or waited for.
  apptest::launchSignedIn(app, apptest::directorRecord());  // the harness's class list is empty
  TabBarController::of(app.app())->nav1->pushViewController(feed, false);
  app.settle();
  ASSERT_TRUE(app.runUntil([&] { return feed->page() == 1; }));
  EXPECT_TRUE(app.shows("班级"));
  // With no class to pick, the header shows the plain label "班级", and the request is checked for
  // its missing class_id.
  EXPECT_EQ(queryValues(app, kAlbumListPath, "class_id"), std::vector<std::string>{"(none)"});
}

TEST(AlbumFeedTest, TheDirectorsOwnPostShowsDeleteThatDoesNothing) {
  AppHarness app;
  // The director's own id is read from the record's "directer_id" key.
  const std::string directorId = apptest::directorRecord().value("directer_id", "");
  app.server().reply(kAlbumListPath, listReply({albumRow("1", directorId, "园长的照片")}));
  auto feed = openDirectorsAlbum(app);
  ASSERT_TRUE(app.runUntil([&] { return feed->page() == 1; }));
  tapDeleteOf(app, "园长的照片");
  // No alert opens and no request goes out: the delete button on the director's own post does
  // nothing.
  EXPECT_FALSE(app.alert());
  EXPECT_EQ(app.server().requestsTo(kAlbumDeletePath).size(), 0u);
}

}  // namespace
}  // namespace classnewstest
