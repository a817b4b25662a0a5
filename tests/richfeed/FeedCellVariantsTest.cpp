// The three hosts' feed cells: one layout, different row buttons.
#include <gtest/gtest.h>

#include <functional>

#include "richfeed/FeedSamples.h"
#include "richfeed/YMTableViewCell.h"
#include "testing/Driver.h"

namespace {

using platform::Rect;

// Gives the record its post and fills in the folded and unfolded post heights and the reply height
// at the given width, which are the heights these tests depend on.
std::shared_ptr<YMTextData> laidOut(std::shared_ptr<WFMessageBody> post, float width) {
  auto record = std::make_shared<YMTextData>();
  record->setMessageBody(std::move(post));
  record->shuoshuoHeight = record->calculateShuoshuoHeightWithWidth(width, false);
  record->unFoldShuoHeight = record->calculateShuoshuoHeightWithWidth(width, true);
  record->replyHeight = record->calculateReplyHeightWithWidth(width);
  return record;
}

// The favourites cell shows a collect button only when its first flag is set, the classroom cell
// has share and collect, and the questions cell has only delete. Only the favourites cells carry
// the cancel button.
TEST(FeedCellVariants, EachHostsCellCarriesItsOwnRowButtons) {
  platform::testing::Driver driver{{{320, 568}, false}};
  struct Case {
    std::string name;
    std::function<std::shared_ptr<YMTableViewCell>()> make;
    bool cancel, share, collect, remove;
  };
  const auto style = platform::TableViewCellStyle::standard;
  const Case cases[] = {
      {"favourites", [&] { return std::make_shared<YMTableViewCell>(style, "c", false, true); }, true, true, false, false},
      {"favourites with collect", [&] { return std::make_shared<YMTableViewCell>(style, "c", true, true); }, true, true,
       true, false},
      {"classroom", [&] { return std::make_shared<ExperheTableViewCell>(style, "c"); }, false, true, true, false},
      {"questions", [&] { return std::make_shared<answerTableViewCell>(style, "c"); }, false, false, false, true},
  };
  // The same post is used for every cell, and each cell gets its own freshly laid-out record.
  auto post = makeFeedSamples(FeedSampleVariant::classroom).posts[1];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto cell = c.make();
    auto record = laidOut(post, 320);
    cell->setYMViewWith(record);
    // a is 30 below the last picture. The share and collect buttons sit 25 above it, at 84 and 126
    // points from the right edge at width 320.
    const double a = cell->imageArray.back()->frame().maxY() + 30;
    // The buttons are held weakly, so lock tells whether a cell made one.
    EXPECT_EQ(static_cast<bool>(cell->cancleBtn.lock()), c.cancel);
    EXPECT_EQ(static_cast<bool>(cell->fen_button.lock()), c.share);
    EXPECT_EQ(static_cast<bool>(cell->shou_button.lock()), c.collect);
    EXPECT_EQ(static_cast<bool>(cell->deleBtn.lock()), c.remove);
    if (auto cancel = cell->cancleBtn.lock()) {
      EXPECT_EQ(cancel->frame(), (Rect{10, 86, 50, 25}));
      EXPECT_EQ(cancel->currentTitle(), "取消收藏");
    }
    if (auto share = cell->fen_button.lock()) {
      EXPECT_EQ(share->frame(), (Rect{320 - 84, a - 25, 18, 18}));
    }
    if (auto collect = cell->shou_button.lock()) {
      EXPECT_EQ(collect->frame(), (Rect{320 - 126, a - 25, 18, 18}));
    }
  }
}

TEST(FeedCellVariants, TheClassroomsCollectPictureFollowsThePostsFlag) {
  platform::testing::Driver driver{{{320, 568}, false}};
  auto cell = std::make_shared<ExperheTableViewCell>(platform::TableViewCellStyle::standard, "c");
  // Before any post is set, the collect button shows shoucang. After that, a post flagged "1"
  // gives shoucang2 and any other value gives shoucang1, and the 1,0,1 sequence checks that the
  // same cell switches both ways.
  EXPECT_EQ(cell->shou_button.lock()->currentBackgroundImage()->name, "shoucang");
  auto post = makeFeedSamples(FeedSampleVariant::classroom).posts[2];
  for (const char* flag : {"1", "0", "1"}) {
    post->isCollection = flag;
    cell->setYMViewWith(laidOut(post, 320));
    EXPECT_EQ(cell->shou_button.lock()->currentBackgroundImage()->name,
              std::string(flag) == "1" ? "shoucang2" : "shoucang1");
  }
}

TEST(FeedCellVariants, APostWithoutRepliesOrPicturesKeepsItsReplyButtonOnTheTimeLine) {
  platform::testing::Driver driver{{{320, 568}, false}};
  auto post = std::make_shared<WFMessageBody>();
  post->posterContent = "今天带孩子去公园了";
  post->MessageTime = "2015-10-19, 15:00";
  auto cell = std::make_shared<answerTableViewCell>(platform::TableViewCellStyle::standard, "c");
  auto record = laidOut(post, 320);
  cell->setYMViewWith(record);
  const double text = record->shuoshuoHeight;
  // This short post measures 25 high at width 320.
  EXPECT_EQ(text, 25);
  EXPECT_TRUE(cell->imageArray.empty());
  EXPECT_TRUE(cell->ymTextArray.empty());
  // With no pictures or replies in between, the time label sits 15 below the text and the reply
  // button 16 below it, 54 from the right edge, while btn_show stays hidden.
  EXPECT_EQ(cell->timeLabel.lock()->frame(), (Rect{65, text + 15, 120, 20}));
  EXPECT_EQ(cell->replyBtn->frame(), (Rect{320 - 54, text + 16, 40, 18}));
  EXPECT_TRUE(cell->btn_show.lock()->isHidden());
  // The reply button's bottom stays within the row's height.
  EXPECT_LE(cell->replyBtn->frame().maxY(), record->rowHeight());
}

}  // namespace
