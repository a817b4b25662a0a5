// The picture row's geometry and the picked-picture viewer: opened on the tapped
// picture, swiped, and deleting from the composer's own list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ComposerKit.h"
#include "SampleReplies.h"
#include "classnews/AllPicCollectionViewCell.h"
#include "classnews/PiccollectionController.h"
#include "classnews/PublishingViewController.h"
#include "classnews/classSendTableViewCell.h"
#include "controllers/NavigationController.h"

namespace classnewstest {
namespace {

using apptest::AppHarness;
using apptest::AppHarnessOptions;
using platform::reader::Locator;

// The name a picked photo is expected to carry: photoName(3) is "made-up-3-640x480", the same name
// the viewer's cell image and the composer's list report.
std::string photoName(int number) { return "made-up-" + std::to_string(number) + "-640x480"; }

// Picks `count` photos and taps picture `tapped` (from 1); returns the viewer.
std::shared_ptr<PiccollectionController> openViewer(AppHarness& app, PostComposer& composer, int count,
                                                    int tapped) {
  pickPhotos(app, composer, count);
  // Picture test ids count from 1, so picture-3 is the third picked photo.
  app.tap(Locator::withTestId("picture-" + std::to_string(tapped)));
  // Lets the push to the viewer finish before topScreen is read.
  app.advance(1000);
  auto viewer = std::dynamic_pointer_cast<PiccollectionController>(app.topScreen());
  // This is EXPECT, not ASSERT, because gtest's ASSERT macros need a void-returning function.
  // Callers ASSERT on the returned pointer instead.
  EXPECT_TRUE(viewer) << app.screenText();
  return viewer;
}

// The picture on the page the viewer shows.
std::string shownPicture(const PiccollectionController& viewer) {
  const double width = viewer.collectionView->bounds().width();
  // The page is the horizontal offset divided by the page width, truncated: an offset of 640 on a
  // 320-wide view gives page 2, the third picture.
  const int page = static_cast<int>(viewer.collectionView->contentOffset().x / width);
  auto cell = std::dynamic_pointer_cast<AllPicCollectionViewCell>(viewer.collectionView->cellForItem({0, page}));
  // "(none)" stands in for a missing cell or image, so the comparison fails with a readable value.
  if (!cell || !cell->photo->image()) return "(none)";
  return cell->photo->image()->name;
}

TEST(PictureRowTest, PicturesGoThreeToALineWithTheAddButtonInTheNextPlace) {
  AppHarness app(AppHarnessOptions().withScreen({320, 568}));
  auto composer = openComposer(app, std::make_shared<PublishingViewController>());
  // Three tiles share what four 15-point spaces leave (left edge, two gaps, right edge): a = (320
  // − 60) / 3 ≈ 86.67. The third tile ends at 15 + 2(a + 15) + a = 305, leaving 15 on the right.
  const double a = (320.0 - 60) / 3;
  EXPECT_EQ(addButton(app)->frame(), (platform::Rect{15, 10, a, a}));
  pickPhotos(app, *composer, 3);
  // Three pictures fill the first line, so the add button moves to the start of the next one, at y
  // = 10 + a + 15.
  EXPECT_EQ(addButton(app)->frame(), (platform::Rect{15, 10 + a + 15, a, a}));
  EXPECT_EQ(app.find(Locator::withTestId("picture-3"))->frame(), (platform::Rect{15 + 2 * (a + 15), 10, a, a}));

  struct Case {
    std::size_t pictures;
    double height;
  } cases[] = {{0, 100}, {2, 100}, {3, 200}, {5, 200}, {6, 300}, {8, 300}, {9, 300}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(classSendTableViewCell::getHeight(c.pictures), c.height) << c.pictures;
}

TEST(PictureViewerTest, OpensOnTheTappedPictureAndFollowsSwipes) {
  AppHarness app;
  auto composer = openComposer(app, std::make_shared<PublishingViewController>());
  auto viewer = openViewer(app, *composer, 5, 3);
  ASSERT_TRUE(viewer);
  // The title reads as the shown position over the count.
  EXPECT_EQ(app.title(), "3/5");
  EXPECT_EQ(shownPicture(*viewer), photoName(3));
  EXPECT_EQ(viewer->navigationController()->navigationBar()->barTintColor(), platform::Color::black());

  const double width = viewer->collectionView->bounds().width();
  // A swipe of four page widths ends on the last page, so both the title and the shown cell move
  // to picture 5.
  ASSERT_TRUE(app.swipe(Locator::withTestId("picture-viewer"), {width * 4, 0}));
  EXPECT_EQ(app.title(), "5/5");
  EXPECT_EQ(shownPicture(*viewer), photoName(5));
}

TEST(PictureViewerTest, DeletingRemovesThePictureFromThePostAndShowsTheNextOrThePreviousOne) {
  // Deleting the last picture shows the one before it (tapped 5 → "4/4", photo 4). Deleting a
  // middle one shows the picture that slides into its place (tapped 2 → "2/4", photo 3).
  struct Case {
    int tapped;
    std::string title;
    int shown;  // the photo number showing after the delete
    std::vector<int> left;
  } cases[] = {
      {5, "4/4", 4, {1, 2, 3, 4}},
      {2, "2/4", 3, {1, 3, 4, 5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tapped);
    AppHarness app;
    auto composer = openComposer(app, std::make_shared<PublishingViewController>());
    auto viewer = openViewer(app, *composer, 5, c.tapped);
    ASSERT_TRUE(viewer);
    // The right bar item deletes the picture being shown.
    app.tapRightBarItem();
    app.advance(1000);
    EXPECT_EQ(app.title(), c.title);
    EXPECT_EQ(shownPicture(*viewer), photoName(c.shown));
    std::vector<std::string> left;
    for (int number : c.left) left.push_back(photoName(number));
    // The composer's list is read while the viewer is still open, so the delete must reach it at
    // once, not only on the way back.
    EXPECT_EQ(pictureNames(*composer), left) << "the composer's own list changed at once";

    app.tapLeftBarItem();
    app.advance(1000);
    // Back on the composer, four picture slots remain and the fifth is gone.
    EXPECT_EQ(app.title(), "发布信息");
    EXPECT_TRUE(app.exists(Locator::withTestId("picture-4")));
    EXPECT_FALSE(app.exists(Locator::withTestId("picture-5")));
  }
}

TEST(PictureViewerTest, DeletingTheOnlyPictureClosesTheViewerAndTheAddButtonComesBack) {
  AppHarness app;
  auto composer = openComposer(app, std::make_shared<PublishingViewController>());
  auto viewer = openViewer(app, *composer, 1, 1);
  ASSERT_TRUE(viewer);
  EXPECT_EQ(app.title(), "1/1");
  app.tapRightBarItem();
  app.advance(1000);
  EXPECT_EQ(app.title(), "发布信息");
  // Deleting the only picture empties the composer's list and closes the viewer without a further
  // tap.
  EXPECT_TRUE(composer->images->empty());
  EXPECT_FALSE(app.exists(Locator::withTestId("picture-1")));
  EXPECT_FALSE(addButton(app)->isHidden());
}

TEST(PictureViewerTest, DeletingOneOfNineBringsTheAddButtonBackAndTheSentPostLosesIt) {
  AppHarness app;
  auto composer = openComposer(app, std::make_shared<PublishingViewController>());
  auto viewer = openViewer(app, *composer, 9, 1);
  ASSERT_TRUE(viewer);
  app.tapRightBarItem();
  app.advance(1000);
  app.tapLeftBarItem();
  app.advance(1000);
  EXPECT_EQ(composer->images->size(), 8u);
  // Nine pictures hide the add button, and dropping to eight shows it again.
  EXPECT_FALSE(addButton(app)->isHidden());

  app.server().reply(kUploadPath, platform::ScriptedReply::json(uploadReply({"a.jpg"})));
  app.server().reply(kActivityPath, platform::ScriptedReply::json(apptest::successReply(platform::Json::array())));
  tapSend(app);
  ASSERT_TRUE(app.waitForRequests(kActivityPath));
  app.allowPendingTimers();
  // The upload carries eight parts, not nine, so the deleted picture is never sent.
  EXPECT_EQ(app.server().requestsTo(kUploadPath)[0].parts.size(), 8u);
}

}  // namespace
}  // namespace classnewstest
