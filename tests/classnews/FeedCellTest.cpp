// The feed row: where its text, pictures, time and "删除" stand for the post it shows
// (and that the row height agrees), what a reused row keeps, and the picture viewer it
// opens: at once, on the tapped picture, one at a time, closed by a tap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppHarness.h"
#include "LaunchRoads.h"
#include "SampleReplies.h"
#include "classnews/ActivityTableViewCell.h"
#include "classnews/ActivitysTableViewCell.h"
#include "classnews/SJAvatarBrowser.h"
#include "controllers/Screen.h"
#include "net/TRWeb.h"
#include "ui/EnlargeBackground.h"
#include "ui/TextFrame.h"
#include "ui/YMTapGestureRecongnizer.h"

namespace {

using apptest::AppHarness;
using apptest::AppHarnessOptions;
using platform::Rect;
using platform::reader::Locator;

// These are one and two lines tall at the row's text width; the first test asserts this so the
// expected heights hold.
const std::string kOneLine = "秋季运动会";
const std::string kTwoLines = "本周五上午九点在操场举行秋季亲子运动会欢迎参加";

// Joins `count` paths "upload/p1.jpg" onward with commas and no trailing comma; a count of zero
// gives "".
std::string pictures(int count) {
  std::string list;
  for (int i = 1; i <= count; ++i) list += (i > 1 ? "," : "") + std::string("upload/p") + std::to_string(i) + ".jpg";
  return list;
}

// Measures the text at 15 points in a column 240 wide (the 320 screen minus 80) with practically
// unlimited height, as the row lays out its text.
double textHeight(const std::string& text) { return TextFrame::textStr(text, 15, {320 - 80, 3.4e38}).height; }

class FeedCellTest : public ::testing::Test {
 protected:
  // The screen must be 320 wide for textHeight to match the row. TearDown restores the default
  // size so other tests see the usual screen.
  void SetUp() override { platform::Screen::main().setSize({320, 568}); }
  void TearDown() override { platform::Screen::main().setSize(platform::Screen::kDefaultSize); }

  // One cell serves every case of a test, the way a table reuses rows, so each setYMViewWith call
  // must replace what the last one set.
  ActivitysTableViewCell cell{platform::TableViewCellStyle::standard, "Cell"};
};

// Without pictures the row stays 120 high whatever the text. With pictures it is the text height
// plus 80 per row of three pictures plus 50. For example, 4 pictures with no text take two rows: 0
// + 160 + 50 = 210.
TEST_F(FeedCellTest, TextPicturesAndTimeStackAsTheRowHeightCountsThem) {
  ASSERT_EQ(textHeight(kTwoLines), 2 * textHeight(kOneLine)) << "the texts are one and two lines at 320 points";
  struct Case {
    std::string text;
    int pictures;
    double height;  // the row's
  } cases[] = {
      {"", 0, 120},
      {kOneLine, 0, 120},
      {kTwoLines, 0, 120},
      {"", 1, 130},
      {kOneLine, 1, textHeight(kOneLine) + 80 + 50},
      {"", 4, 210},
      {kTwoLines, 4, textHeight(kTwoLines) + 160 + 50},
      {kOneLine, 9, textHeight(kOneLine) + 240 + 50},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text + " with " + std::to_string(c.pictures) + " pictures");
    TRActivity post;
    post.activity_content = c.text;
    post.picture_url_list = c.pictures ? std::optional(pictures(c.pictures)) : std::nullopt;
    cell.setYMViewWith(post, "1");
    EXPECT_DOUBLE_EQ(post.getHeight(), c.height);

    // Text starts at y 20 and is followed by a 5-point gap; with no text the pictures or time
    // start right at 20.
    const double textBottom = c.text.empty() ? 20 : 20 + textHeight(c.text) + 5;
    ASSERT_EQ(cell.ImageArray.size(), static_cast<std::size_t>(c.pictures));
    double timeTop = textBottom;
    if (c.pictures > 0) {
      // Pictures start at the truncated text bottom, 70 points square in columns 80 apart from x
      // 65, so the ninth lands at x 225 in the third row.
      const double top = std::trunc(textBottom);
      EXPECT_EQ(cell.ImageArray[0]->frame(), (Rect{65, top, 70, 70}));
      if (c.pictures >= 4) {
        EXPECT_EQ(cell.ImageArray[3]->frame(), (Rect{65, top + 80, 70, 70}));
      }
      if (c.pictures == 9) {
        EXPECT_EQ(cell.ImageArray[8]->frame(), (Rect{225, top + 160, 70, 70}));
      }
      // The time line sits 5 points under the last picture's bottom edge.
      timeTop = cell.ImageArray.back()->frame().y() + 70 + 5;
      EXPECT_EQ(*cell.ImageArray[0]->imageURL(), TRWeb::share().get("upload/p1.jpg"));
      EXPECT_EQ(cell.ImageArray[0]->placeholderImage()->name, "touxiang2");
    }
    // The time label and the delete button share one line: the time at x 65 and 135 wide, then
    // "删除" at x 200.
    EXPECT_EQ(cell.pushTime.lock()->frame(), (Rect{65, timeTop, 135, 20}));
    EXPECT_EQ(cell.deleBtn.lock()->frame(), (Rect{200, timeTop, 35, 20}));
    EXPECT_LE(timeTop + 20, post.getHeight()) << "the time line fits in the row";
  }
}

// An album row with five pictures is replaced by one with none. The picture views must leave the
// cell's view hierarchy, not just the array, or they would still show.
TEST_F(FeedCellTest, AReusedRowShowsOnlyThePicturesOfItsNewPost) {
  TRAcitvitys withPictures;
  withPictures.album_content = kOneLine;
  withPictures.picture_url_list = pictures(5);
  cell.setYMViewWith1(withPictures, "1");
  ASSERT_EQ(cell.ImageArray.size(), 5u);
  auto first = cell.ImageArray.front();

  TRAcitvitys without;
  without.album_content = kTwoLines;
  cell.setYMViewWith1(without, "1");
  EXPECT_TRUE(cell.ImageArray.empty());
  EXPECT_FALSE(first->superview()) << "the old pictures left the row";
  EXPECT_EQ(cell.content.lock()->text(), kTwoLines);
}

// Delete shows only when the owner id equals the viewer id exactly. A prefix in either direction
// does not match, nor does an absent or empty owner, even for an empty viewer. Activity rows and
// album rows are both checked.
TEST_F(FeedCellTest, DeleteShowsOnlyWhenTheOwnerIsTheViewer) {
  struct Case {
    model::Text owner;
    std::string viewer;
    bool shown;
  } cases[] = {
      {"123", "123", true},   {"1234", "123", false}, {"123", "1234", false},
      {std::nullopt, "", false}, {"", "", false},  // nobody signed in owns nothing
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.owner.value_or("(absent)") + " / " + c.viewer);
    TRActivity post;
    post.publisher_id = c.owner;
    cell.setYMViewWith(post, c.viewer);
    EXPECT_EQ(!cell.deleBtn.lock()->isHidden(), c.shown);
    TRAcitvitys album;
    album.publish_teacher_id = c.owner;
    cell.setYMViewWith1(album, c.viewer);
    EXPECT_EQ(!cell.deleBtn.lock()->isHidden(), c.shown);
  }
}

// The names here carry no upload path and are app images. Only "huodong" is registered, so it
// resolves to an image. The fourth picture starts the second row at y 100.
TEST(EarlierActivityRowTest, TheAppsOwnPicturesStandInTheGridAndATapEnlargesTheOneTapped) {
  AppHarness app(AppHarnessOptions().withScreen({320, 568}));
  apptest::launchSignedIn(app, apptest::teacherRecord());
  platform::ImageRegistry::shared().registerImage("huodong", {60, 40});
  auto cell = std::make_shared<ActivityTableViewCell>(platform::TableViewCellStyle::standard, "Cell");
  TRActivity post;
  post.picture_url_list = "huodong,xiangce,caipu,ketang";
  cell->setYMViewWith(post);
  ASSERT_EQ(cell->ImageArray.size(), 4u);
  EXPECT_EQ(cell->ImageArray[3]->frame(), (Rect{65, 100, 70, 70}));
  EXPECT_EQ(cell->ImageArray[3]->tag(), 10002);
  EXPECT_EQ(cell->ImageArray[0]->image()->name, "huodong");
  // Each picture view's first recogniser is a YMTapGestureRecongnizer holding the whole list, so
  // the viewer it opens can reach every picture.
  auto tap = std::dynamic_pointer_cast<YMTapGestureRecongnizer>(cell->ImageArray[0]->gestureRecognizers().front());
  ASSERT_TRUE(tap);
  EXPECT_EQ(tap->appendArray(), (std::vector<std::string>{"huodong", "xiangce", "caipu", "ketang"}))
      << "each picture's recogniser carries the row's whole list";

  // The same cell is reset to one picture, checking that earlier picture views do not linger.
  post.picture_url_list = "huodong";
  cell->setYMViewWith(post);
  ASSERT_EQ(cell->ImageArray.size(), 1u) << "the pictures of the post before are gone";

  // The cell has to be in the window with a frame for a tap at the centre of the 70-point picture
  // to reach it.
  app.window()->addSubview(cell);
  cell->setFrame({0, 0, 320, 120});
  app.tapAt(cell->ImageArray[0]->convertToRoot({35, 35}));
  EXPECT_TRUE(EnlargeBackground::onKeyWindow()) << "the tapped picture is enlarged";
}

// ---- The picture viewer.

std::vector<std::string> paths(int count) {
  // Gives the same paths as pictures(), but as a vector for SJAvatarBrowser.
  std::vector<std::string> out;
  for (int i = 1; i <= count; ++i) out.push_back("upload/p" + std::to_string(i) + ".jpg");
  return out;
}

// The viewer covers the window and fades in over at most 0.5 s. It pages one screen width per
// picture, so 9 pictures give 2880 points of content. Starting at index 2 shows the third picture
// at x 640, scaled to fit, with the placeholder while it loads.
TEST(PictureViewerOfPostsTest, OpensAtOnceOnThePictureAskedPagesSidewaysAndClosesOnATap) {
  AppHarness app(AppHarnessOptions().withScreen({320, 568}));
  apptest::launchSignedIn(app, apptest::teacherRecord());
  SJAvatarBrowser::showImage(paths(9), 2);
  auto viewer = SJAvatarBrowser::onKeyWindow();
  ASSERT_TRUE(viewer);
  EXPECT_EQ(viewer->superview(), app.window());
  EXPECT_EQ(viewer->frame(), (Rect{0, 0, 320, 568}));
  EXPECT_EQ(viewer->alpha(), 1);
  auto fade = viewer->animationForKey("alpha");
  ASSERT_TRUE(fade);
  EXPECT_LE(fade->animation.duration, 0.5);
  EXPECT_EQ(viewer->contentSize(), (platform::Size{320 * 9, 568}));
  EXPECT_EQ(viewer->currentPage(), 2);
  auto third = std::dynamic_pointer_cast<platform::ImageView>(viewer->subviews()[2]);
  ASSERT_TRUE(third);
  EXPECT_EQ(third->frame(), (Rect{640, 0, 320, 568}));
  EXPECT_EQ(*third->imageURL(), TRWeb::share().get("upload/p3.jpg"));
  EXPECT_EQ(third->placeholderImage()->name, "touxiang2");
  EXPECT_EQ(third->contentMode(), platform::ContentMode::scaleAspectFit);

  // A 900-point swipe still moves just one page, from 2 to 3.
  ASSERT_TRUE(app.swipe(Locator::withTestId(SJAvatarBrowser::kTestId), {900, 0}));
  EXPECT_EQ(viewer->currentPage(), 3);
  app.tap(Locator::withTestId(SJAvatarBrowser::kTestId));
  // A tap starts a fade-out; the viewer stays on the window until the 500 ms fade ends.
  EXPECT_TRUE(SJAvatarBrowser::onKeyWindow()) << "it fades out first";
  app.advance(500);
  EXPECT_FALSE(SJAvatarBrowser::onKeyWindow());
}

// An empty list opens no viewer. A start below zero shows page 0, and a start past the end shows
// the last page (7 of 3 gives 2). Each show leaves exactly one viewer on the window.
TEST(PictureViewerOfPostsTest, NoPicturesOpenNothingTheStartIsHeldInTheListAndOneViewerShows) {
  AppHarness app(AppHarnessOptions().withScreen({320, 568}));
  apptest::launchSignedIn(app, apptest::teacherRecord());
  SJAvatarBrowser::showImage({}, 0);
  EXPECT_FALSE(SJAvatarBrowser::onKeyWindow());
  struct Case {
    int count;
    int index;
    int shown;
  } cases[] = {{3, -2, 0}, {3, 7, 2}, {1, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + " pictures from " + std::to_string(c.index));
    SJAvatarBrowser::showImage(paths(c.count), c.index);
    auto viewer = SJAvatarBrowser::onKeyWindow();
    ASSERT_TRUE(viewer);
    EXPECT_EQ(viewer->currentPage(), c.shown);
    std::size_t viewers = 0;
    for (const auto& view : app.window()->subviews()) viewers += std::dynamic_pointer_cast<SJAvatarBrowser>(view) ? 1 : 0;
    EXPECT_EQ(viewers, 1u);
  }
  // The last case has one picture, so the content is exactly one screen wide.
  EXPECT_EQ(SJAvatarBrowser::onKeyWindow()->contentSize().width, 320) << "a single picture does not page";
}

}  // namespace
