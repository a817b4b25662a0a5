// "我的提问" driven as a person would: the posts come once laid out, fold and unfold,
// show all replies, copy by a long press, delete after a question, and open the post
// composer.
#include <gtest/gtest.h>

#include <algorithm>

#include "AppHarness.h"
#include "LaunchRoads.h"
#include "richfeed/FeedSamples.h"
#include "expert/answerViewController_zq.h"
#include "controllers/KeyboardManager.h"
#include "controllers/NavigationController.h"
#include "controllers/Pasteboard.h"
#include "core/RunLoop.h"
#include "shell/TabBarController.h"

namespace {

using apptest::AppHarness;
using apptest::AppHarnessOptions;
using platform::reader::Locator;

// What shows in the row of the post by `poster`.
Locator inRow(Locator what, const std::string& poster) { return what.within(Locator::withText(poster)); }

// Reply lines as a row shows them, with their name prefix; the Text constants are what a long
// press copies, the text after the colon.
const std::string kReplyA = "小鹭回复乐乐妈妈:我家也是这样，坚持送了一个星期就好多了。";
const std::string kReplyB = "林老师:建议每天固定时间入睡，睡前半小时不要看电视和手机。";
const std::string kReplyAText = "我家也是这样，坚持送了一个星期就好多了。";
const std::string kReplyBText = "建议每天固定时间入睡，睡前半小时不要看电视和手机。";

class QuestionFeed : public ::testing::Test {
 protected:
  // The options let subclasses pick the screen size; SetUp then signs in with whatever app they
  // built.
  explicit QuestionFeed(AppHarnessOptions options = {}) : app(options) {}

  void SetUp() override { apptest::launchSignedIn(app, apptest::teacherRecord()); }

  // Opens the feed and waits until its posts show.
  void open() {
    // Each call pushes a new screen; the reply-to-reply test calls open once per case after
    // leaving the previous screen.
    screen = std::make_shared<answerViewController_zq>();
    TabBarController::of(app.app())->nav1->pushViewController(screen, true);
    // table() is null until the screen has loaded, so it is checked before its row count.
    ASSERT_TRUE(app.runUntil([&] { return table() && table()->numberOfRows(0) == 6; }));
  }

  FeedTable& feed() { return *screen->feed(); }
  std::shared_ptr<platform::TableView> table() { return screen->mainTable(); }
  double rowHeight(int row) { return table()->rectForRow({0, row}).height(); }
  // An empty pasteboard reads as "(nothing)", which no expected copy equals.
  std::string copied() { return platform::Pasteboard::general().string().value_or("(nothing)"); }
  // Every view a row's cell laid out lies inside the row.
  void expectCellInsideItsRow(int row) {
    auto cell = feed().cellAt(row);
    ASSERT_TRUE(cell);
    // Takes the lowest bottom edge of the shown, non-empty subviews; hidden or zero-high views
    // never count against the row.
    double bottom = 0;
    for (const auto& view : cell->contentView()->subviews()) {
      if (!view->isHidden() && view->frame().height() > 0) bottom = std::max(bottom, view->frame().maxY());
    }
    EXPECT_LE(bottom, rowHeight(row)) << "row " << row;
  }

  AppHarness app;
  std::shared_ptr<answerViewController_zq> screen;
};

// A screen tall enough to show four rows at once.
class TallQuestionFeed : public QuestionFeed {
 protected:
  TallQuestionFeed() : QuestionFeed(AppHarnessOptions().withScreen({375, 2400})) {}
};

TEST_F(QuestionFeed, ThePostsShowOnceTheyAreLaidOutWithTheTabBarHidden) {
  screen = std::make_shared<answerViewController_zq>();
  screen->view();  // loads: the layout starts in the background
  // Right after loading, the six posts exist but none of their layout records does yet; rows
  // appear only once the background layout is done.
  EXPECT_TRUE(feed().records().empty());
  EXPECT_EQ(feed().posts().size(), 6u);
  TabBarController::of(app.app())->nav1->pushViewController(screen, true);
  // Pushing and running the loop lets the layout finish and the table fill with all six rows.
  ASSERT_TRUE(app.runUntil([&] { return table()->numberOfRows(0) == 6; }));

  EXPECT_EQ(app.title(), "我的提问");
  EXPECT_EQ(app.barItems(platform::reader::BarSide::left), std::vector<std::string>{"fanhui"});
  EXPECT_EQ(app.barItems(platform::reader::BarSide::right), std::vector<std::string>{"tiwenti"});
  EXPECT_TRUE(app.app().myTabar->tabBar()->isHidden());
  EXPECT_TRUE(app.exists(inRow(Locator::withText(kReplyA), "豆豆妈妈")));
  EXPECT_TRUE(app.exists(inRow(Locator::withText(kReplyB), "豆豆妈妈")));
}

TEST_F(QuestionFeed, TheLastPostScrollsIntoSightWholeAndDeletes) {
  open();
  EXPECT_EQ(table()->frame(), screen->view()->bounds());
  // Scrolls until scrollDown reports no further movement, leaving the feed at its end.
  while (app.scrollDown()) {
  }
  const auto last = table()->rectForRow({0, 5});
  // The last row's bottom edge is at or above the visible bottom, so the row is seen whole.
  EXPECT_LE(last.maxY(), table()->contentOffset().y + table()->bounds().height());
  app.tap(inRow(Locator::withText("删除"), "乐乐妈妈"));
  app.pressAlertButton("确认");
  EXPECT_EQ(table()->numberOfRows(0), 5);
  // The posts below 乐乐妈妈's move up one: the row now fifth shows 阳阳爸爸's post.
  EXPECT_EQ(feed().postAt(4)->posterName, "阳阳爸爸");
}

TEST_F(TallQuestionFeed, ARowIsAsHighAsItsTextPicturesAndShownReplies) {
  open();
  // Post 3: nine pictures in three rows of 83 points, six replies of which two show.
  const auto record = feed().recordAt(2);
  ASSERT_TRUE(record);
  // Three rows of 83 points with two 10-point gaps: 3 × 83 + 2 × 10 = 269.
  EXPECT_EQ(record->showImageHeight, 3 * 83 + 2 * 10);
  EXPECT_GT(record->unFoldShuoHeight, record->shuoshuoHeight);
  EXPECT_GT(record->replyHeight, record->PinlunHeight + 90);
  const double text = record->shuoshuoHeight, unfolded = record->unFoldShuoHeight;
  const double pictures = record->showImageHeight;
  // While folded and showing two replies, the row is the text, 35 points, the pictures, and
  // PinlunHeight plus 90.
  EXPECT_EQ(rowHeight(2), text + 35 + pictures + record->PinlunHeight + 90);
  expectCellInsideItsRow(2);

  app.tap(inRow(Locator::withText("展开"), "小米妈妈"));
  EXPECT_EQ(rowHeight(2), unfolded + 35 + pictures + record->PinlunHeight + 90);
  expectCellInsideItsRow(2);
  app.tap(inRow(Locator::withText("zhengtixiala"), "小米妈妈"));
  // Showing all replies swaps PinlunHeight + 90 for the full replyHeight; the unfolded text stays.
  EXPECT_EQ(rowHeight(2), unfolded + 35 + pictures + record->replyHeight);
  expectCellInsideItsRow(2);

  // Post 4: one reply, which its row makes room for.
  const auto fourth = feed().recordAt(3);
  // With a single reply the row uses replyHeight directly, and that reply needs more than 90
  // points.
  EXPECT_EQ(rowHeight(3), fourth->shuoshuoHeight + 35 + fourth->showImageHeight + fourth->replyHeight);
  EXPECT_GT(fourth->replyHeight, 90);
}

TEST_F(QuestionFeed, ALongTextUnfoldsAndFoldsAgain) {
  open();
  const std::string end = "请问专家还有什么好办法吗！！！！！！！！！！！！";
  // Reads the first row on screen anew each time, so it shows the text after each tap.
  auto row = [&] { return app.rows().front(); };
  EXPECT_EQ(row().find(end), std::string::npos);
  app.tap(inRow(Locator::withText("展开"), "豆豆妈妈"));
  EXPECT_NE(row().find(end), std::string::npos);
  EXPECT_TRUE(app.exists(inRow(Locator::withText("收起"), "豆豆妈妈")));
  // Unfolding is per record: record 1 keeps its own fold flag.
  EXPECT_TRUE(feed().recordAt(1)->foldOrNot) << "the next post stays folded";
  app.tap(inRow(Locator::withText("收起"), "豆豆妈妈"));
  EXPECT_EQ(row().find(end), std::string::npos);
  EXPECT_TRUE(app.exists(inRow(Locator::withText("展开"), "豆豆妈妈")));
}

TEST_F(TallQuestionFeed, AReplyListShowsAllItsRepliesAndCollapsesAgain) {
  open();
  auto replyLines = [&] {
    // One text view per shown reply line.
    return feed().cellAt(2)->ymTextArray.size();
  };
  auto showAll = feed().cellAt(2)->btn_show.lock();
  ASSERT_TRUE(showAll);
  EXPECT_EQ(replyLines(), 2u);
  EXPECT_FALSE(showAll->isSelected());
  app.tap(inRow(Locator::withText("zhengtixiala"), "小米妈妈"));
  EXPECT_EQ(replyLines(), 6u);
  EXPECT_TRUE(app.exists(inRow(Locator::withText("乐乐妈妈:学到了[image 02.png]，收藏起来慢慢看[image 02.png]"), "小米妈妈")));
  EXPECT_TRUE(feed().cellAt(2)->btn_show.lock()->isSelected());
  // Once every reply shows, the same button carries the picture "zhengtixiala1" and is found by
  // that name.
  app.tap(inRow(Locator::withText("zhengtixiala1"), "小米妈妈"));
  EXPECT_EQ(replyLines(), 2u);
  // Post 4 has one reply: nothing to show more of.
  EXPECT_TRUE(feed().cellAt(3)->btn_show.lock()->isHidden());
}

TEST_F(QuestionFeed, ALongPressCopiesAReplysTextOrThePostWithItsCodes) {
  open();
  app.longPress(inRow(Locator::withText(kReplyB), "豆豆妈妈"));
  // Only the text after "林老师:" is copied.
  EXPECT_EQ(copied(), kReplyBText);
  app.longPress(inRow(Locator::withTestId("post"), "豆豆妈妈"));
  // The post is copied as its raw content, emoji codes such as "[em:02:]" included, not as the
  // rendered pictures.
  EXPECT_EQ(copied(), makeFeedSamples(FeedSampleVariant::questions).posts[0]->posterContent);
  EXPECT_NE(copied().find("[em:02:]"), std::string::npos);
  // A long press on a link is a tap on it: nothing is copied.
  const auto copies = platform::Pasteboard::general().changeCount();
  app.longPress(inRow(Locator::withText("林老师"), "豆豆妈妈"));
  app.advance(300);
  EXPECT_EQ(platform::Pasteboard::general().changeCount(), copies);
  EXPECT_FALSE(app.hud());
}

TEST_F(QuestionFeed, DeletingAsksFirstAndTakesOnlyThatRow) {
  open();
  // Cells reused on the way down and back still run one action a tap.
  while (app.scrollDown()) {
  }
  while (app.scrollUp()) {
  }
  app.tap(inRow(Locator::withText("删除"), "豆豆妈妈"));
  auto alert = app.alert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title, "");
  EXPECT_EQ(alert->message, "确定删除！");
  EXPECT_EQ(alert->buttons, (std::vector<std::string>{"取消", "确认"}));
  // Cancelling closes the alert and keeps all six rows.
  app.pressAlertButton("取消");
  EXPECT_FALSE(app.alert());
  EXPECT_EQ(table()->numberOfRows(0), 6);

  app.tap(inRow(Locator::withText("删除"), "豆豆妈妈"));
  app.pressAlertButton("确认");
  EXPECT_EQ(table()->numberOfRows(0), 5);
  EXPECT_FALSE(app.exists(Locator::withText("豆豆妈妈")));
  EXPECT_EQ(feed().postAt(0)->posterName, "天天爸爸");
  EXPECT_TRUE(app.exists(Locator::withText("天天爸爸")));
  // The delete removes the row only; the feed still holds all six posts.
  EXPECT_EQ(feed().posts().size(), 6u);
  ASSERT_FALSE(table()->rowDeletions().empty());
  EXPECT_EQ(table()->rowDeletions().back().animation, platform::RowAnimation::left);
}

TEST_F(TallQuestionFeed, AfterADeleteTheRowsThatMovedUpActOnTheirOwnPosts) {
  open();
  // Row 3 must have been laid out before the delete, so the checks below cover a cell that moved
  // up rather than a fresh one.
  ASSERT_TRUE(feed().cellAt(3)) << "post 4's row shows before the delete";
  app.tap(inRow(Locator::withText("删除"), "小米妈妈"));
  app.pressAlertButton("确认");
  ASSERT_EQ(feed().postAt(2)->posterName, "朵朵妈妈");

  for (const auto& cell : table()->visibleCells()) {
    auto feedCell = std::dynamic_pointer_cast<YMTableViewCell>(cell);
    const int row = table()->indexPathForCell(*cell)->row;
    // The cell's stamp, its reply button's index path and its delete button's tag must all be its
    // current row, or a tap would act on the post that was deleted or moved.
    EXPECT_EQ(feedCell->stamp, row);
    EXPECT_EQ(feedCell->replyBtn->appendIndexPath.row, row);
    EXPECT_EQ(feedCell->deleBtn.lock()->tag(), row);
  }
  // Post 4 answers with reply A, post 5 (the row after) with reply B.
  app.longPress(inRow(Locator::withTestId("reply0"), "朵朵妈妈"));
  EXPECT_EQ(copied(), kReplyAText);
  // The next delete takes the post its row shows.
  app.tap(inRow(Locator::withText("删除"), "朵朵妈妈"));
  app.pressAlertButton("确认");
  // Deleting at row 2 again takes 朵朵妈妈's post, and 阳阳爸爸's moves into row 2.
  EXPECT_EQ(feed().postAt(2)->posterName, "阳阳爸爸");
  EXPECT_EQ(table()->numberOfRows(0), 4);
}

TEST_F(QuestionFeed, TheAskButtonOpensThePostComposer) {
  open();
  app.tapRightBarItem();
  app.settle();
  EXPECT_EQ(app.title(), "发布信息");
  EXPECT_TRUE(app.app().myTabar->tabBar()->isHidden());
  app.tapLeftBarItem();
  app.settle();
  EXPECT_EQ(app.title(), "我的提问");
  // Coming back from the composer keeps all six rows.
  EXPECT_EQ(table()->numberOfRows(0), 6);
}

// The cell's geometry on a 320-point screen: pictures 70 points a side, three to a row.
class NarrowQuestionFeed : public QuestionFeed {
 protected:
  NarrowQuestionFeed() : QuestionFeed(AppHarnessOptions().withScreen({320, 2400})) {}
};

TEST_F(NarrowQuestionFeed, ACellLaysItsPartsOutFromTheRecord) {
  open();
  struct Case {
    int row;
    std::size_t pictures;
  };
  // Rows 0, 3 and 4 have 1, 5 and 4 pictures, so both one and two picture lines are covered.
  for (const Case c : {Case{0, 1}, Case{3, 5}, Case{4, 4}}) {
    SCOPED_TRACE("row " + std::to_string(c.row));
    auto cell = feed().cellAt(c.row);
    ASSERT_TRUE(cell);
    const auto& record = *cell->record();
    const double text = record.shuoshuoHeight;
    const double below = record.islessLimit ? text + 20 : text + 42;  // under the fold button when it shows
    ASSERT_EQ(cell->ymShuoshuoArray.size(), 1u);
    // The text sits 65 points in, 320 - 80 = 240 wide, as does the first reply line.
    EXPECT_EQ(cell->ymShuoshuoArray.front()->frame(), (platform::Rect{65, 10, 320 - 80, text}));
    EXPECT_EQ(cell->ymTextArray.front()->frame().width(), 320 - 80);
    ASSERT_EQ(cell->imageArray.size(), c.pictures);
    for (std::size_t i = 0; i < c.pictures; ++i) {
      const auto frame = cell->imageArray[i]->frame();
      EXPECT_EQ(frame, (platform::Rect{65 + static_cast<double>(i % 3) * 80, below + static_cast<double>(i / 3) * 80,
                                       70, 70}));
      // Picture tags count up from 9999; the viewer test taps 9999 and 10001, the first and third
      // pictures.
      EXPECT_EQ(cell->imageArray[i]->tag(), 9999 + static_cast<int>(i));
    }
    // The time label, delete button and reply button hang off the last picture's bottom plus 30;
    // the reply lines start 10 below that point.
    const double a = cell->imageArray.back()->frame().maxY() + 30;
    EXPECT_EQ(cell->timeLabel.lock()->frame(), (platform::Rect{65, a - 25, 120, 20}));
    EXPECT_EQ(cell->deleBtn.lock()->frame(), (platform::Rect{190, a - 25, 50, 20}));
    EXPECT_EQ(cell->replyBtn->frame(), (platform::Rect{320 - 54, a - 24, 40, 18}));
    EXPECT_EQ(cell->ymTextArray.front()->frame().y(), a + 10);
    expectCellInsideItsRow(c.row);
  }
}

TEST_F(TallQuestionFeed, APictureOpensTheViewerOnItsPageAndATapClosesIt) {
  open();
  // The subview count before the viewer opens; closing must bring the view back to it.
  const auto views = screen->view()->subviews().size();
  struct Case {
    int tag;
    std::string page;
  };
  // Tag 10001 is the third picture, so the viewer opens on page 3 of 3; tag 9999 opens page 1.
  for (const Case& c : {Case{10001, "[page 3 of 3]"}, Case{9999, "[page 1 of 3]"}}) {
    SCOPED_TRACE(c.tag);
    app.tap(inRow(Locator::withTag(c.tag), "天天爸爸"));
    app.advance(400);
    EXPECT_NE(app.screenText().find("\npictures: ppp111.png | ppp222.png | ppp333.png " + c.page + "\n"),
              std::string::npos)
        << app.screenText();
    auto backdrop = screen->view()->subviews().back();
    EXPECT_EQ(backdrop->backgroundColor(), platform::Color::black());
    app.tap(Locator::withText("ppp111.png"));
    app.advance(300);  // the double tap's wait
    auto fade = backdrop->animationForKey("alpha");
    ASSERT_TRUE(fade);
    EXPECT_EQ(fade->animation.duration, 0.5);
    // alpha reads 0 as soon as the fade starts, while the animation still runs.
    EXPECT_EQ(backdrop->alpha(), 0);
    // Runs to 1 ms before the 0.5-second fade ends: one extra subview is still there, and the next
    // millisecond removes it.
    app.advance(fade->startedAt + 499 - platform::RunLoop::main().now());
    EXPECT_EQ(screen->view()->subviews().size(), views + 1) << "still fading";
    app.advance(1);
    EXPECT_EQ(screen->view()->subviews().size(), views) << "the viewer and its backdrop are gone";
    EXPECT_EQ(app.title(), "我的提问");
  }
}

TEST_F(TallQuestionFeed, TheLikeChoiceTurnsTheCurrentUsersLikeOnAndOff) {
  open();
  // Opens the operation view for 朵朵妈妈's post, row 3, whose like button is then pressed directly.
  app.tap(inRow(Locator::withText("fw_r2_c2.png"), "朵朵妈妈"));
  const auto post = feed().postAt(3);
  EXPECT_TRUE(post->posterFavour.empty());
  feed().operationView()->likeButton()->sendActions(platform::ControlEvent::touchUpInside);
  // A first press adds the current user to the likes and sets both flags; a second press removes
  // the user and clears them.
  EXPECT_EQ(post->posterFavour, std::vector<std::string>{kFeedCurrentUser});
  EXPECT_TRUE(post->isFavour);
  EXPECT_TRUE(feed().recordAt(3)->hasFavour);
  EXPECT_EQ(feed().recordAt(3)->completionFavour, kFeedCurrentUser);
  feed().operationView()->likeButton()->sendActions(platform::ControlEvent::touchUpInside);
  EXPECT_TRUE(post->posterFavour.empty());
  EXPECT_FALSE(post->isFavour);
  EXPECT_EQ(feed().recordAt(3)->completionFavour, "");
}

TEST_F(TallQuestionFeed, AReplyToAPostIsAddedUnderTheCurrentUserAndShown) {
  open();
  // Unfolding 小米妈妈's post first lets the end of the test check that a reply on another row keeps
  // that state.
  app.tap(inRow(Locator::withText("展开"), "小米妈妈"));
  app.tap(inRow(Locator::withText("fw_r2_c2.png"), "朵朵妈妈"));
  ASSERT_TRUE(feed().replyView());
  EXPECT_TRUE(app.exists(Locator::withPlaceholder("评论...")));
  app.type(Locator::withPlaceholder("评论..."), "谢谢大家[em:02:]");
  app.tap("发表");
  EXPECT_FALSE(feed().replyView());
  EXPECT_FALSE(app.exists(Locator::withText("发表")));

  const auto& replies = feed().postAt(3)->posterReplies;
  // The post's single reply plus the new one; a reply to the post names no replied user.
  ASSERT_EQ(replies.size(), 2u);
  EXPECT_EQ(replies[1].replyUser, kFeedCurrentUser);
  EXPECT_EQ(replies[1].repliedUser, "");
  EXPECT_EQ(replies[1].replyInfo, "谢谢大家[em:02:]");
  // The new line reads as "小鹭:" before the text, with the emoji code drawn as a picture.
  EXPECT_TRUE(app.exists(inRow(Locator::withText("小鹭:谢谢大家[image 02.png]"), "朵朵妈妈")));
  expectCellInsideItsRow(3);
  // Other posts keep their replies and their state.
  EXPECT_EQ(feed().postAt(1)->posterReplies.size(), 3u);
  EXPECT_FALSE(feed().recordAt(2)->foldOrNot);
}

TEST_F(TallQuestionFeed, AReplyFoldsItsOwnRowBackToItsTextAndFirstTwoReplies) {
  open();
  app.tap(inRow(Locator::withText("展开"), "小米妈妈"));
  app.tap(inRow(Locator::withText("zhengtixiala"), "小米妈妈"));
  const auto before = feed().recordAt(2);
  ASSERT_FALSE(before->foldOrNot);
  // Before the reply the row is unfolded and shows every reply, which leaves hasShow false.
  ASSERT_FALSE(before->hasShow);
  app.tap(inRow(Locator::withText("fw_r2_c2.png"), "小米妈妈"));
  app.type(Locator::withPlaceholder("评论..."), "收藏了");
  app.tap("发表");

  const auto record = feed().recordAt(2);
  EXPECT_TRUE(record->foldOrNot);
  EXPECT_TRUE(record->hasShow);
  EXPECT_TRUE(app.exists(inRow(Locator::withText("展开"), "小米妈妈")));
  EXPECT_TRUE(app.exists(inRow(Locator::withText("zhengtixiala"), "小米妈妈")));
  EXPECT_EQ(feed().cellAt(2)->ymTextArray.size(), 2u);
  // Nine pictures of 83 points in three rows 10 apart; the first two replies.
  EXPECT_EQ(rowHeight(2), record->shuoshuoHeight + 10 + 5 + 269 + 20 + record->PinlunHeight + 90);
  expectCellInsideItsRow(2);
}

TEST_F(QuestionFeed, TheReplyBarOpensAlongTheBottomOfTheFeed) {
  open();
  app.tap(inRow(Locator::withText("fw_r2_c2.png"), "豆豆妈妈"));
  auto bar = feed().replyView();
  ASSERT_TRUE(bar);
  // Under the 64-point bars, the feed's view is 603 high.
  EXPECT_EQ(screen->view()->frame().height(), 603);
  EXPECT_EQ(bar->frame(), (platform::Rect{0, 603 - 44, 375, 44}));
  // The bar belongs to the screen's own view, not to the table.
  EXPECT_EQ(bar->superview(), screen->view());
  app.tapAt({187, 200});
}

TEST_F(QuestionFeed, AReplyToAReplyNamesItsAuthorAndTheNextReplyAnswersThePostAgain) {
  const struct {
    // Refers to the file's constants, which outlive the array.
    const std::string& line;  // a reply line of 豆豆妈妈's post
    const char* author;
  } cases[] = {{kReplyA, "小鹭"}, {kReplyB, "林老师"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.author);
    open();
    const std::string answering = std::string("回复") + c.author + ":";
    // Tapping a reply line opens a bar answering that line's author, so its placeholder is
    // "回复<author>:".
    app.tap(inRow(Locator::withText(c.line), "豆豆妈妈"));
    app.advance(300);  // the tapped line's cover goes
    ASSERT_TRUE(app.exists(Locator::withPlaceholder(answering)));
    app.type(Locator::withPlaceholder(answering), "好的，今晚就试试");
    app.tap("发表");

    app.tap(inRow(Locator::withText("fw_r2_c2.png"), "豆豆妈妈"));
    ASSERT_TRUE(app.exists(Locator::withPlaceholder("评论...")));
    app.type(Locator::withPlaceholder("评论..."), "再补充一句");
    app.tap("发表");

    const auto& replies = feed().postAt(0)->posterReplies;
    // Three sample replies plus the two sent here.
    ASSERT_EQ(replies.size(), 5u);
    EXPECT_EQ(replies[3].repliedUser, c.author);
    EXPECT_EQ(replies[3].replyInfo, "好的，今晚就试试");
    // After a reply to a reply, the next bar answers the post again: no replied user.
    EXPECT_EQ(replies[4].repliedUser, "");
    // The row is back to its first two replies; showing all reads the new lines.
    EXPECT_TRUE(feed().recordAt(0)->hasShow);
    app.tap(inRow(Locator::withText("zhengtixiala"), "豆豆妈妈"));
    EXPECT_TRUE(app.exists(inRow(Locator::withText(std::string("小鹭") + answering + "好的，今晚就试试"), "豆豆妈妈")));
    EXPECT_TRUE(app.exists(inRow(Locator::withText("小鹭:再补充一句"), "豆豆妈妈")));
    app.tapLeftBarItem();
  }
}

TEST_F(QuestionFeed, AnEmptySendKeepsTheBarAndADimmedTapClosesItWithoutAReply) {
  open();
  app.tap(inRow(Locator::withText(kReplyB), "豆豆妈妈"));
  app.advance(300);
  // An empty send changes nothing: the bar and the keyboard handling stay.
  app.tap("发表");
  EXPECT_TRUE(feed().replyView());
  EXPECT_TRUE(platform::KeyboardManager::shared().isEnabled());
  EXPECT_EQ(feed().postAt(0)->posterReplies.size(), 3u);

  app.type(Locator::withPlaceholder("回复林老师:"), "写了一半");
  app.tapAt({187, 200});  // the dimmed area
  EXPECT_FALSE(feed().replyView());
  // Closing by the dimmed tap drops the half-written text; no reply is added.
  EXPECT_EQ(feed().postAt(0)->posterReplies.size(), 3u);
  // The next bar answers the post, not the reply tapped before.
  app.tap(inRow(Locator::withText("fw_r2_c2.png"), "豆豆妈妈"));
  EXPECT_TRUE(app.exists(Locator::withPlaceholder("评论...")));
}

TEST_F(QuestionFeed, ASendForAPostDeletedMeanwhileChangesNoPost) {
  open();
  app.tap(inRow(Locator::withText("fw_r2_c2.png"), "豆豆妈妈"));
  app.type(Locator::withPlaceholder("评论..."), "还在吗");
  // The row is removed while the bar is still open on its post.
  feed().removeRow(0);
  app.tap("发表");
  EXPECT_FALSE(feed().replyView());
  for (const auto& post : feed().posts()) {
    // posts() still holds every post, including the removed one, so none of them may carry the
    // text.
    EXPECT_EQ(std::count_if(post->posterReplies.begin(), post->posterReplies.end(),
                            [](const WFReplyBody& r) { return r.replyInfo == "还在吗"; }),
              0);
  }
}

TEST_F(QuestionFeed, ALinkTapShowsNoNoticeAndOpensNoBar) {
  open();
  app.tap(inRow(Locator::withText("林老师"), "豆豆妈妈"));
  EXPECT_FALSE(feed().replyView());
  EXPECT_FALSE(app.hud());
  // Running the loop after the checks lets anything the link tap left pending run before the test
  // ends.
  app.advance(300);
}

}  // namespace
