// The picture viewer as a person meets it over a feed screen: opened on the tapped
// picture, swiped, double-tapped and pinched, closed by a single tap.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../platform/media/OneScreenApp.h"
#include "richfeed/YMShowImageView.h"
#include "testing/Driver.h"
#include "views/Button.h"

namespace {

using platform::Point;
using platform::Rect;
using platform::reader::Locator;
using ::testing::StartsWith;

// Passed to every viewer. kViewer finds the viewer by the first name, whichever page is showing.
const std::vector<std::string> kPictures = {"ppp111.png", "ppp222.png", "ppp333.png"};
constexpr double kWidth = 320;
constexpr double kHeight = 568;

// A post's three pictures as buttons tagged as the feed cells tag them; a tap opens the
// viewer on a black backdrop, which the single tap fades out and removes, as a feed does.
class PicturesScreen : public platform::ViewController {
 public:
  // Held weakly, so a test can see the viewer is gone once the host's fade removes it; finished
  // counts the single-tap callbacks.
  std::weak_ptr<YMShowImageView> viewer;
  int finished = 0;

 protected:
  void viewDidLoad() override {
    for (std::size_t i = 0; i < kPictures.size(); ++i) {
      auto picture = std::make_shared<platform::Button>(platform::ButtonType::custom,
                                                        Rect{10 + 80.0 * static_cast<double>(i), 100, 70, 70});
      picture->setTitle("图" + std::to_string(i + 1));
      // The tag is handed to the viewer, which opens at the tag less 9999: 图3 is tagged 10001 and
      // opens on page 2.
      picture->setTag(9999 + static_cast<int>(i));
      picture->addTarget(this, "showImage", [this](platform::Control& c) { showImage(c.tag()); });
      view()->addSubview(picture);
    }
  }

 private:
  void showImage(int tag) {
    auto backdrop = std::make_shared<platform::View>(view()->bounds());
    backdrop->setBackgroundColor(platform::Color::black());
    view()->addSubview(backdrop);
    auto shown = YMShowImageView::initWithFrame(view()->bounds(), tag, kPictures);
    std::weak_ptr<YMShowImageView> weakViewer = shown;
    std::weak_ptr<platform::View> weakBackdrop = backdrop;
    // The callback holds the viewer and backdrop weakly, so it keeps neither alive. If either is
    // already gone it only counts the call.
    shown->show(backdrop, [this, weakViewer, weakBackdrop] {
      ++finished;
      auto fading = weakViewer.lock();
      auto behind = weakBackdrop.lock();
      if (!fading || !behind) return;
      // Both views fade over 0.5 seconds and are then removed, which is why tests advance 500
      // after a single tap.
      platform::View::animate(
          0.5,
          [&] {
            fading->setAlpha(0);
            behind->setAlpha(0);
          },
          [weakViewer, weakBackdrop](bool) {
            if (auto v = weakViewer.lock()) v->removeFromSuperview();
            if (auto b = weakBackdrop.lock()) b->removeFromSuperview();
          });
    });
    viewer = shown;
  }
};

using PicturesApp = platform::testing::OneScreenAppOf<PicturesScreen>;

class YMShowImageViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    driver.launch([] { return std::make_shared<PicturesApp>(); });
  }
  void TearDown() override { driver.advance(1000); }  // animated scrolls and zooms report their ends

  PicturesScreen& screen() { return *driver.delegate<PicturesApp>()->screen; }
  YMShowImageView& viewer() { return *screen().viewer.lock(); }
  platform::ScrollView& page(int position) {
    // Each page is a scroll view tagged 100 plus its position.
    return dynamic_cast<platform::ScrollView&>(*viewer().viewWithTag(100 + position));
  }
  // Swipes to that page's offset, one screen width a page.
  void swipeTo(int position) { ASSERT_TRUE(driver.swipe(kViewer, {kWidth * position, 0})); }

  const Locator kViewer = Locator::withText("ppp111.png");
  platform::testing::Driver driver{{{kWidth, kHeight}, false}};
};

TEST_F(YMShowImageViewTest, OpensFadingInOnThePageOfTheTappedPicture) {
  struct Case {
    const char* tapped;
    int page;
    double offset;
  };
  // Opening on 图3 puts the paging offset at 2 × 320 = 640.
  const Case cases[] = {{"图1", 0, 0}, {"图3", 2, 2 * kWidth}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tapped);
    driver.tap(c.tapped);
    EXPECT_EQ(viewer().page, c.page);
    EXPECT_EQ(viewer().pagingView()->contentOffset(), (Point{c.offset, 0}));
    auto fade = viewer().animationForKey("alpha");
    ASSERT_TRUE(fade);
    EXPECT_EQ(fade->animation.duration, 0.4);
    // The alpha already reads 1 while the 0.4 fade-in is still attached.
    EXPECT_EQ(viewer().alpha(), 1);
    EXPECT_THAT(driver.screenText(), StartsWith("pictures: ppp111.png | ppp222.png | ppp333.png [page " +
                                                std::to_string(c.page + 1) + " of 3]\n"));
    driver.tap(kViewer);
    driver.advance(500);
    EXPECT_FALSE(screen().viewer.lock()) << "the single tap hands over to the host, which removes it";
  }
  EXPECT_EQ(screen().finished, 2);
}

TEST_F(YMShowImageViewTest, DoubleTapsAlternateForTheWholeViewerAndALeftPageIsBackAtScaleOne) {
  driver.tap("图1");
  driver.doubleTap(kViewer);
  // A double tap zooms to 1.9 around the tap point. At the middle, the offset is the midpoint
  // times 0.9: 160 × 0.9 = 144 across and 284 × 0.9 = 255.6 down.
  EXPECT_DOUBLE_EQ(page(0).zoomScale(), 1.9);
  // Around the tap at the middle: the middle stays in the middle.
  EXPECT_NEAR(page(0).contentOffset().x, kWidth / 2 * 0.9, 1e-9);
  EXPECT_NEAR(page(0).contentOffset().y, kHeight / 2 * 0.9, 1e-9);
  driver.doubleTap(kViewer);
  EXPECT_DOUBLE_EQ(page(0).zoomScale(), 1);
  EXPECT_EQ(page(0).contentOffset(), (Point{0, 0}));

  // This third double tap zooms page 0 in; leaving the page then sets it back to 1.
  driver.doubleTap(kViewer);
  swipeTo(1);
  EXPECT_EQ(viewer().page, 1);
  EXPECT_THAT(driver.screenText(), StartsWith("pictures: ppp111.png | ppp222.png | ppp333.png [page 2 of 3]\n"));
  EXPECT_DOUBLE_EQ(page(0).zoomScale(), 1) << "the page left behind";
  // The previous double tap zoomed in, so this one zooms out even though the new page is already
  // at 1.
  driver.doubleTap(kViewer);
  EXPECT_DOUBLE_EQ(page(1).zoomScale(), 1) << "the alternation goes on from the last page's zoom: back to 1";
  driver.doubleTap(kViewer);
  EXPECT_DOUBLE_EQ(page(1).zoomScale(), 1.9);

  swipeTo(2);
  EXPECT_DOUBLE_EQ(page(1).zoomScale(), 1);
  // Page 2 is pinched to 3; swiping away from it also resets it to 1.
  driver.pinch(kViewer, 3);
  swipeTo(1);
  EXPECT_DOUBLE_EQ(page(2).zoomScale(), 1) << "the next page too";
  EXPECT_EQ(screen().finished, 0) << "double taps are not single taps";
}

TEST_F(YMShowImageViewTest, APinchStaysBetweenOneAndFour) {
  driver.tap("图2");
  // Each pinch multiplies the current scale, and the result is kept between 1 and 4. Starting from
  // 1: ×3 gives 3, ×2 would give 6 and stops at 4, ×0.5 gives 2, and ×0.1 would give 0.2 and stops
  // at 1.
  for (auto [factor, scale] : {std::pair{3.0, 3.0}, {2.0, 4.0}, {0.5, 2.0}, {0.1, 1.0}}) {
    driver.pinch(kViewer, factor);
    EXPECT_DOUBLE_EQ(page(1).zoomScale(), scale) << factor;
  }
  EXPECT_DOUBLE_EQ(page(0).zoomScale(), 1);
}

}  // namespace
