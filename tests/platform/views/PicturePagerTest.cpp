/*
 * Tests a paging picture viewer against a recording image loader that is installed globally.
 * Setting a list of addresses builds one aspect-fit page per address, each a full frame wide and
 * laid side by side, and each shows the placeholder until the loader supplies its picture. Setting
 * the list again replaces the earlier pages. showPage clamps the page number to the pictures, and
 * a simulated swipe settles on a whole page.
 */
#include "views/PicturePager.h"

#include <gtest/gtest.h>

#include "core/RunLoop.h"
#include "views/ImageLoading.h"

namespace platform {
namespace {

// Records a requested URL only while the target view is still alive, so a request for a released
// view leaves no trace.
class RecordingLoader : public ImageLoading {
 public:
  void loadImage(const std::weak_ptr<ImageView>& view, const std::string& url) override {
    if (view.lock()) urls.push_back(url);
  }
  std::vector<std::string> urls;
};

class PicturePagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Resetting the main run loop onto a virtual clock keeps timers from one test out of the next.
    RunLoop::main().reset(std::make_shared<VirtualClock>());
    ImageLoading::install(loader);
  }
  // Uninstalling in TearDown keeps the global loader from outliving this fixture's recorder.
  void TearDown() override { ImageLoading::install(nullptr); }

  std::shared_ptr<RecordingLoader> loader = std::make_shared<RecordingLoader>();
  std::shared_ptr<PicturePager> pager = std::make_shared<PicturePager>(Rect{0, 0, 320, 568});
  const std::vector<std::string> three = {"http://h/a.jpg", "http://h/b.jpg", "http://h/c.jpg"};
};

TEST_F(PicturePagerTest, EachAddressIsAPageThatFitsItsPictureOverThePlaceholder) {
  pager->setPictures(three, Image::named("touxiang2"));
  EXPECT_EQ(loader->urls, three);
  ASSERT_EQ(pager->numberOfPages(), 3);
  EXPECT_EQ(pager->contentSize(), (Size{960, 568}));
  EXPECT_TRUE(pager->isPagingEnabled());
  for (int i = 0; i < 3; ++i) {
    const auto& page = pager->pageViews()[std::size_t(i)];
    // Page i starts at x 320 × i, so page 2 starts at 640 and the content is 3 × 320 = 960 wide.
    EXPECT_EQ(page->frame(), (Rect{320.0 * i, 0, 320, 568}));
    EXPECT_EQ(page->image(), Image::named("touxiang2")) << "until the loader has the picture";
    EXPECT_EQ(page->contentMode(), ContentMode::scaleAspectFit);
  }

  pager->setPictures({"http://h/z.jpg"}, std::nullopt);
  EXPECT_EQ(pager->subviews().size(), 1u) << "the pages before are gone";
  EXPECT_EQ(pager->contentSize(), (Size{320, 568}));
}

TEST_F(PicturePagerTest, ThePageAskedIsHeldWithinThePicturesAndASwipeRestsOnAPage) {
  struct Case {
    int asked;
    int shown;
  } cases[] = {{1, 1}, {-4, 0}, {9, 2}};
  pager->setPictures(three, std::nullopt);
  for (const auto& c : cases) {
    pager->showPage(c.asked);
    EXPECT_EQ(pager->currentPage(), c.shown) << c.asked;
    EXPECT_EQ(pager->contentOffset().x, 320.0 * c.shown);
  }
  pager->showPage(0);
  // From page 0, a 200-point drag passes half of 320, so it rests on page 1.
  ASSERT_TRUE(pager->simulateSwipe({200, 0}, true));
  EXPECT_EQ(pager->currentPage(), 1);
  EXPECT_EQ(pager->contentOffset().x, 320);

  PicturePager empty(Rect{0, 0, 320, 568});
  // With no pictures there is no page to clamp to, and the current page stays 0.
  empty.showPage(3);
  EXPECT_EQ(empty.currentPage(), 0);
}

}  // namespace
}  // namespace platform
