/*
 * Tests the tap-to-enlarge pictures, the photo menu item's delete button and the HUD shortcuts on
 * a shown window driven by the main run loop. The fixture registers a 200 by 100 image named
 * "photo" and places pictures at 10,100 with size 100 by 50. layer() finds the enlarge overlay on
 * the key window, and a null result means the overlay has closed. Timings are checked by advancing
 * the loop to one millisecond before the animation end and then to the end itself.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "UiTestSupport.h"
#include "ui/ClickImage.h"
#include "ui/EnlargeBackground.h"
#include "ui/ImageViewClick.h"
#include "ui/MessagePhotoMenuItem.h"
#include "ui/ProgressHUDShortcuts.h"

namespace ui_testing {
namespace {

using platform::Rect;

class EnlargeTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Only "photo" is registered; the "blank" used later names an image this fixture never
    // registers.
    platform::ImageRegistry::shared().registerImage("photo", {200, 100});
    showWindow();
  }
  std::shared_ptr<EnlargeBackground> layer() const { return EnlargeBackground::onKeyWindow(); }
  void advance(platform::Millis ms) { platform::RunLoop::main().advance(ms); }
  template <class T>
  std::shared_ptr<T> picture(const char* image) {
    // This frame is what defaultRect records and what the layer shrinks back to.
    auto view = std::make_shared<T>(Rect{10, 100, 100, 50});
    view->setImage(platform::Image::named(image));
    root->view()->addSubview(view);
    return view;
  }
};

TEST_F(EnlargeTest, ClickImageIgnoresTapsUntilAllowed) {
  auto image = picture<ClickImage>("photo");
  // One tap before allowing and one after disallowing; neither opens the overlay.
  window->deliverTap({50, 120});
  image->canClickIt(false);
  window->deliverTap({50, 120});
  EXPECT_FALSE(layer());
  EXPECT_FALSE(image->canClick);
}

TEST_F(EnlargeTest, ClickImageEnlargesToFullWidthAndShrinksBackOnATapOfTheLayer) {
  auto image = picture<ClickImage>("photo");
  image->canClickIt(true);
  // Allowing twice still leaves one recogniser, as checked next.
  image->canClickIt(true);
  EXPECT_EQ(image->gestureRecognizers().size(), 1u);
  window->deliverTap({50, 120});
  auto shown = layer();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->defaultRect, (Rect{10, 100, 100, 50}));
  // The 200x100 image scaled to the 320-wide window is 160 high and centred: y = (568 - 160) / 2 =
  // 204.
  EXPECT_EQ(shown->enlarged->frame(), (Rect{0, (568 - 160) / 2.0, 320, 160}));
  EXPECT_DOUBLE_EQ(shown->enlarged->animationForKey("frame")->animation.duration, 0.3);
  EXPECT_EQ(shown->backgroundColor(), (platform::Color{0, 0, 0, 0.5}));
  EXPECT_EQ(image->alpha(), 0);

  window->deliverTap({10, 10});  // the layer, away from the picture
  EXPECT_EQ(shown->enlarged->frame(), (Rect{10, 100, 100, 50}));
  // The shrink-back takes 300 ms. At 299 the layer is still there; at 300 it is gone and the
  // picture's alpha is back to 1.
  advance(299);
  EXPECT_TRUE(layer());
  advance(1);
  EXPECT_FALSE(layer());
  EXPECT_EQ(image->alpha(), 1);
}

TEST_F(EnlargeTest, PictureWithoutWidthIsNotEnlarged) {
  auto clickable = picture<ClickImage>("blank");
  clickable->canClickIt(true);
  window->deliverTap({50, 120});
  EXPECT_FALSE(layer());
  EXPECT_EQ(clickable->alpha(), 1);

  auto plain = picture<platform::ImageView>("blank");
  ImageViewClick::canClickIt(*plain, true);
  window->deliverTap({50, 120});
  EXPECT_FALSE(layer());
  EXPECT_EQ(plain->alpha(), 1);
  // A null image opens no overlay either.
  ImageViewClick::showImage(nullptr);
  EXPECT_FALSE(layer());
}

TEST_F(EnlargeTest, ClickImageFliesAScreenOutAndBack) {
  auto image = picture<ClickImage>("photo");
  image->canClickIt(true);
  image->setDuration(0.4);
  auto detail = std::make_shared<platform::ViewController>();
  image->setClickToViewController(detail);
  window->deliverTap({50, 120});
  ASSERT_TRUE(layer());
  // With a target screen the picture does not enlarge. The layer shows a full-window snapshot and
  // presents the screen at 600 ms, not 599.
  EXPECT_EQ(layer()->enlarged->alpha(), 0);
  EXPECT_EQ(layer()->snapshot->frame(), (Rect{0, 0, 320, 568}));
  advance(599);
  EXPECT_FALSE(root->presentedViewController());
  advance(1);
  EXPECT_EQ(root->presentedViewController(), detail) << "presented by the screen that holds the picture";
  EXPECT_EQ(layer()->alpha(), 0);

  // advance(0) runs the pending work so the dismissal lands before the checks. The shrink then
  // takes the 400 ms set by setDuration.
  ClickImage::dismissClickView();
  advance(0);
  EXPECT_FALSE(root->presentedViewController());
  EXPECT_EQ(layer()->enlarged->frame(), (Rect{10, 100, 100, 50}));
  advance(400);
  EXPECT_FALSE(layer());
}

TEST_F(EnlargeTest, AnyImageViewEnlargesOnceAllowed) {
  auto plain = picture<platform::ImageView>("photo");
  ImageViewClick::canClickIt(*plain, false);
  ImageViewClick::canClickIt(*plain, true);
  EXPECT_EQ(plain->gestureRecognizers().size(), 1u) << "one recogniser however often it is allowed";
  window->deliverTap({50, 120});
  auto shown = layer();
  ASSERT_TRUE(shown);
  // Plain image views reach the same y of 204 but animate for 0.5 s, against ClickImage's 0.3 s.
  EXPECT_EQ(shown->enlarged->frame(), (Rect{0, 204, 320, 160}));
  EXPECT_DOUBLE_EQ(shown->enlarged->animationForKey("frame")->animation.duration, 0.5);
  EXPECT_EQ(plain->alpha(), 0);

  // Tapping the enlarged picture itself also closes the layer, with the 300 ms shrink.
  window->deliverTap({160, 284});  // the enlarged picture itself
  advance(300);
  EXPECT_FALSE(layer());
  EXPECT_EQ(plain->alpha(), 1);
}

// Records each delete report so the test can check which item and index arrived.
struct DeleteLog : MessagePhotoItemDelegate {
  void messagePhotoItemView(MessagePhotoMenuItem& item, int index) override {
    items.push_back(&item);
    indices.push_back(index);
  }
  std::vector<MessagePhotoMenuItem*> items;
  std::vector<int> indices;
};

TEST_F(EnlargeTest, PhotoItemReportsItsDeleteOnlyToADelegateThatListens) {
  auto listening = std::make_shared<DeleteLog>();
  // A base delegate that does not override the report; it shows that such a delegate receives
  // nothing.
  auto silent = std::make_shared<MessagePhotoItemDelegate>();
  struct Case {
    const char* what;
    std::shared_ptr<MessagePhotoItemDelegate> delegate;
    std::size_t reports;
  };
  const Case cases[] = {
      {"no delegate", nullptr, 0},
      {"delegate without the operation", silent, 0},
      {"listening delegate", listening, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto item = std::make_shared<MessagePhotoMenuItem>(Rect{0, 0, 80, 80});
    item->delegate = c.delegate;
    item->index = 3;
    item->setContentImage(platform::Image::named("photo"));
    // The item lays out the picture and the delete button as its two subviews.
    ASSERT_EQ(item->subviews().size(), 2u);
    EXPECT_EQ(item->subviews()[0]->frame(), (Rect{0, 5, 70, 60}));
    auto remove = std::dynamic_pointer_cast<platform::Button>(item->subviews()[1]);
    ASSERT_TRUE(remove);
    EXPECT_EQ(remove->frame(), (Rect{60, 0, 15, 15}));
    EXPECT_FALSE(remove->currentImage());
    EXPECT_TRUE(remove->sendTouchUpInside());
    // The count accumulates across cases, so only the listening case raises it to one.
    EXPECT_EQ(listening->indices.size(), c.reports);
    if (c.reports > 0) {
      EXPECT_EQ(listening->items.back(), item.get());
      EXPECT_EQ(listening->indices.back(), 3);
    }
  }
}

TEST_F(EnlargeTest, HudShortcutsShowOnTheKeyWindowByDefault) {
  // The success HUD shows on the window with the success icon, stays 700 ms, then removes itself.
  auto note = ProgressHUDShortcuts::showSuccess("保存成功");
  ASSERT_TRUE(note);
  EXPECT_EQ(note->superview(), window);
  EXPECT_EQ(note->mode(), platform::HUDMode::customView);
  auto icon = std::dynamic_pointer_cast<platform::ImageView>(note->customView());
  ASSERT_TRUE(icon && icon->image());
  EXPECT_EQ(icon->image()->name, "hud.bundle/success.png");
  advance(699);
  EXPECT_TRUE(note->isShowing());
  advance(1);
  EXPECT_FALSE(note->superview()) << "a one-use HUD leaves its view when hidden";

  // A HUD given a view dims it and stays until hidden. hideHUD searches only the key window and
  // finds nothing, while hideHUDForView removes it.
  auto message = ProgressHUDShortcuts::showMessage("请稍候", root->view());
  EXPECT_TRUE(message->dimBackground());
  advance(10000);
  EXPECT_TRUE(message->isShowing());
  EXPECT_FALSE(ProgressHUDShortcuts::hideHUD()) << "none on the window";
  EXPECT_TRUE(ProgressHUDShortcuts::hideHUDForView(root->view()));
  EXPECT_FALSE(message->superview());
}

}  // namespace
}  // namespace ui_testing
