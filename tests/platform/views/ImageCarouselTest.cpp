/*
 * Tests the image carousel: a paging scroll view with one picture view per address, a page control
 * of dots and a repeating timer that moves one page per interval. A recording loader is installed
 * globally for each test and removed on teardown. It logs each URL requested while its view is
 * alive, which shows that pictures are requested only for pages within reach and each only once.
 * The fixture sets a placeholder, a 3 s interval and orange-on-white dots before any addresses are
 * given.
 */
#include "views/ImageCarousel.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "core/RunLoop.h"
#include "views/ImageLoading.h"

namespace platform {
namespace {

const Color kOrange = Color::rgb(240, 133, 25);

class RecordingLoader : public ImageLoading {
 public:
  void loadImage(const std::weak_ptr<ImageView>& view, const std::string& url) override {
    // Only requests for a view that still exists are recorded.
    if (view.lock()) urls.push_back(url);
  }
  std::vector<std::string> urls;
};

class Taps : public ImageCarouselDelegate {
 public:
  void didSelectItemAtIndex(ImageCarousel&, std::size_t index) override { indexes.push_back(index); }
  std::vector<std::size_t> indexes;
};

class ImageCarouselTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RunLoop::main().reset(std::make_shared<VirtualClock>());
    ImageLoading::install(loader);
    root->addSubview(banner);
    banner->setPlaceholderImage(Image::named("banner"));
    banner->setAutoScrollTimeInterval(3);
    banner->setCurrentPageDotColor(kOrange);
    banner->setPageDotColor(Color::white());
  }
  void TearDown() override { ImageLoading::install(nullptr); }

  // Reads each dot's background colour; the current page is the one orange entry.
  std::vector<Color> dotColors() const {
    std::vector<Color> colors;
    for (const auto& dot : banner->pageControl()->subviews()) colors.push_back(*dot->backgroundColor());
    return colors;
  }

  std::shared_ptr<RecordingLoader> loader = std::make_shared<RecordingLoader>();
  std::shared_ptr<View> root = std::make_shared<View>(Rect{0, 0, 320, 568});
  std::shared_ptr<ImageCarousel> banner = std::make_shared<ImageCarousel>(Rect{0, 0, 320, 142});
  const std::vector<std::string> three = {"http://h/a.jpg", "http://h/b.jpg", "http://h/c.jpg"};
};

TEST_F(ImageCarouselTest, EachAddressIsAPageLoadedOverThePlaceholder) {
  banner->setImageURLs(three);
  // Only page 0 and its neighbour 1 are asked for. Page 2 is out of reach, so its view gets no URL
  // until scrolled nearer.
  EXPECT_EQ(loader->urls, (std::vector<std::string>{"http://h/a.jpg", "http://h/b.jpg"}));
  ASSERT_EQ(banner->pictureViews().size(), 3u);
  const std::optional<std::string> asked[] = {"http://h/a.jpg", "http://h/b.jpg", std::nullopt};
  for (std::size_t i = 0; i < 3; ++i) {
    const auto& picture = banner->pictureViews()[i];
    EXPECT_EQ(picture->imageURL(), asked[i]);
    EXPECT_EQ(picture->image(), Image::named("banner")) << "until the loader has the picture";
    // Pages sit side by side at multiples of the 320-point width, giving 960 of content.
    EXPECT_EQ(picture->frame(), (Rect{320.0 * static_cast<double>(i), 0, 320, 142}));
  }
  EXPECT_EQ(banner->pagesView()->contentSize(), (Size{960, 142}));
  EXPECT_EQ(banner->numberOfPages(), 3u);
  EXPECT_EQ(banner->currentPage(), 0u);
  EXPECT_FALSE(banner->pageControl()->isHidden());
  EXPECT_EQ(dotColors(), (std::vector<Color>{kOrange, Color::white(), Color::white()}));
}

TEST_F(ImageCarouselTest, FewerThanTwoPicturesNeitherScrollNorShowDots) {
  struct Case {
    std::vector<std::string> urls;
    std::size_t pictures;
  };
  // No addresses still give one picture view, for the placeholder, and one address also gives one.
  // Neither case starts a timer, enables scrolling or shows dots.
  const Case cases[] = {{{}, 1}, {{"http://h/a.jpg"}, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.urls.size());
    banner->setImageURLs(c.urls);
    ASSERT_EQ(banner->pictureViews().size(), c.pictures);
    EXPECT_EQ(banner->pictureViews()[0]->image(), Image::named("banner"));
    EXPECT_TRUE(banner->pageControl()->isHidden());
    EXPECT_FALSE(banner->pagesView()->isScrollEnabled());
    EXPECT_FALSE(banner->timer());
    RunLoop::main().advance(10000);
    EXPECT_EQ(banner->currentPage(), 0u);
  }
  EXPECT_TRUE(loader->urls == std::vector<std::string>{"http://h/a.jpg"}) << "no address, nothing to load";
}

TEST_F(ImageCarouselTest, AutoScrollMovesOnePageEveryIntervalAndWrapsToTheFirst) {
  banner->setImageURLs(three);
  ASSERT_TRUE(banner->timer());
  EXPECT_EQ(banner->timer()->timeInterval(), 3);
  // The first step lands exactly on 3000 ms; from page 2 the next step wraps to 0 and then goes on
  // to 1.
  RunLoop::main().advance(2999);
  EXPECT_EQ(banner->currentPage(), 0u);
  RunLoop::main().advance(1);
  EXPECT_EQ(banner->currentPage(), 1u);
  EXPECT_EQ(dotColors(), (std::vector<Color>{Color::white(), kOrange, Color::white()}));
  for (std::size_t page : {2u, 0u, 1u}) {
    RunLoop::main().advance(3000);
    EXPECT_EQ(banner->currentPage(), page);
  }
}

// Forty adverts: the pictures are asked for as their pages come within reach, each once.
TEST_F(ImageCarouselTest, PicturesAreAskedForAsTheirPagesComeWithinReach) {
  std::vector<std::string> forty;
  for (int i = 0; i < 40; ++i) forty.push_back("http://h/" + std::to_string(i) + ".jpg");
  const auto asked = [&](std::initializer_list<int> pages) {
    std::vector<std::string> urls;
    for (int page : pages) urls.push_back(forty[static_cast<std::size_t>(page)]);
    return urls;
  };
  struct Step {
    const char* what;
    std::function<void()> act;
    std::size_t page;
    std::vector<std::string> newlyAsked;
  };
  // Reach is the pages on screen, in order, then one more on the left and one on the right, each
  // asked only the first time. At page 20 that is 20, 19, 21. Halfway between 23 and 24 both are
  // on screen, giving 23, 24, 22, 25, and the current page rounds to 24. At page 39 there is no
  // page 40, so only 38 is added. Going back or laying out again asks for nothing new.
  const Step steps[] = {
      {"shown", [&] { banner->setImageURLs(forty); }, 0, asked({0, 1})},
      {"auto-scroll", [] { RunLoop::main().advance(3000); }, 1, asked({2})},
      {"auto-scroll again", [] { RunLoop::main().advance(3000); }, 2, asked({3})},
      {"dragged far on", [&] { banner->pagesView()->setContentOffset({320 * 20, 0}); }, 20, asked({20, 19, 21})},
      {"between two pages", [&] { banner->pagesView()->setContentOffset({320 * 23.5, 0}); }, 24,
       asked({23, 24, 22, 25})},
      {"dragged back", [&] { banner->pagesView()->setContentOffset({320 * 20, 0}); }, 20, {}},
      {"the last page", [&] { banner->pagesView()->setContentOffset({320 * 39, 0}); }, 39, asked({39, 38})},
      {"laid out again", [&] { banner->setFrame({0, 0, 375, 167}); banner->layoutSubviews(); }, 39, {}},
  };
  std::size_t before = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    EXPECT_EQ(banner->currentPage(), step.page);
    // Compares only the URLs added during this step.
    EXPECT_EQ(std::vector<std::string>(loader->urls.begin() + static_cast<std::ptrdiff_t>(before), loader->urls.end()),
              step.newlyAsked);
    before = loader->urls.size();
  }
  EXPECT_EQ(banner->pictureViews()[39]->imageURL(), forty[39]);
  // Page 30 was never within reach, so it has no address and still shows the placeholder.
  EXPECT_EQ(banner->pictureViews()[30]->imageURL(), std::nullopt);
  EXPECT_EQ(banner->pictureViews()[30]->image(), Image::named("banner"));
}

TEST_F(ImageCarouselTest, TheTimerRunsOnlyWhileAutoScrollIsOn) {
  banner->setImageURLs(three);
  // Turning auto-scroll off removes the timer outright; turning it on makes a new one.
  banner->setAutoScroll(false);
  EXPECT_FALSE(banner->timer());
  RunLoop::main().advance(9000);
  EXPECT_EQ(banner->currentPage(), 0u);
  banner->setAutoScroll(true);
  ASSERT_TRUE(banner->timer());
  RunLoop::main().advance(3000);
  EXPECT_EQ(banner->currentPage(), 1u);
}

TEST_F(ImageCarouselTest, APausedTimerHoldsThePageAndResumingFiresAtOnceThenEveryInterval) {
  banner->setImageURLs(three);
  auto timer = banner->timer();
  ASSERT_TRUE(timer);
  // While paused, 30 s pass without a page change.
  timer->pause();
  RunLoop::main().advance(30000);
  EXPECT_EQ(banner->currentPage(), 0u);
  // Resuming fires one step as soon as the loop runs, and the next 3 s count from there.
  timer->resume();
  RunLoop::main().runUntilIdle();
  EXPECT_EQ(banner->currentPage(), 1u) << "fires at once";
  RunLoop::main().advance(2999);
  EXPECT_EQ(banner->currentPage(), 1u);
  RunLoop::main().advance(1);
  EXPECT_EQ(banner->currentPage(), 2u);
}

TEST_F(ImageCarouselTest, ADragRestartsTheIntervalFromWhereTheFingerLifts) {
  banner->setImageURLs(three);
  RunLoop::main().advance(2000);
  auto before = banner->timer();
  // Two seconds into an interval, a swipe lands on page 2 and replaces the timer.
  ASSERT_TRUE(banner->pagesView()->simulateSwipe({700, 0}, true));
  EXPECT_EQ(banner->currentPage(), 2u);
  EXPECT_EQ(dotColors(), (std::vector<Color>{Color::white(), Color::white(), kOrange}));
  EXPECT_FALSE(before->isValid()) << "the old schedule is gone";
  // The next step comes a full 3000 ms after the swipe and wraps from page 2 to 0.
  RunLoop::main().advance(2999);
  EXPECT_EQ(banner->currentPage(), 2u);
  RunLoop::main().advance(1);
  EXPECT_EQ(banner->currentPage(), 0u);
}

TEST_F(ImageCarouselTest, ATapReportsThePictureUnderIt) {
  auto taps = std::make_shared<Taps>();
  banner->setDelegate(taps);
  // Before any addresses the tap lands on the placeholder, which reports no index.
  banner->deliverTap({100, 50});
  EXPECT_TRUE(taps->indexes.empty()) << "the placeholder is no picture";
  banner->setImageURLs(three);
  banner->deliverTap({100, 50});
  banner->pagesView()->setContentOffset({640, 0});
  // At offset 640 page 2 is on screen, so a tap at x 300 reports index 2.
  banner->deliverTap({300, 50});
  EXPECT_EQ(taps->indexes, (std::vector<std::size_t>{0, 2}));
}

TEST_F(ImageCarouselTest, NewAddressesStartAgainOnTheFirstPage) {
  banner->setImageURLs(three);
  RunLoop::main().advance(6000);
  ASSERT_EQ(banner->currentPage(), 2u);
  // New addresses rebuild the pictures and dots for two and go back to page 0.
  banner->setImageURLs({"http://h/d.jpg", "http://h/e.jpg"});
  EXPECT_EQ(banner->currentPage(), 0u);
  EXPECT_EQ(banner->pictureViews().size(), 2u);
  EXPECT_EQ(banner->pagesView()->subviews().size(), 2u) << "the old pictures are gone";
  EXPECT_EQ(banner->pageControl()->subviews().size(), 2u);
}

TEST_F(ImageCarouselTest, TheTimerEndsWithTheCarousel) {
  banner->setImageURLs(three);
  auto timer = banner->timer();
  ASSERT_TRUE(timer);
  banner->removeFromSuperview();
  // With the carousel detached and the fixture's reference dropped, its timer must be invalid, so
  // the run loop keeps nothing that would move the gone banner.
  banner.reset();
  EXPECT_FALSE(timer->isValid()) << "no banner left to move on the run loop";
}

}  // namespace
}  // namespace platform
