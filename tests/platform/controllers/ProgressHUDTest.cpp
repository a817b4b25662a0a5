/*
 * Drives one shared HUD through the two looks the app gives it: a loading look with a 37-point
 * custom view on a clear background, and a text toast that hides itself one second after showing.
 * The tests check that showing the single HUD on another view moves it there, and that a show
 * within the toast's second cancels its pending hide. They also check that while shown the HUD
 * fills its host and takes taps meant for the views under it.
 */
#include "controllers/ProgressHUD.h"

#include <gtest/gtest.h>

#include "ControllerTestSupport.h"

namespace platform::testing {
namespace {

class ProgressHUDTest : public ControllerTest {
 protected:
  void SetUp() override {
    ControllerTest::SetUp();
    // The host sits at y 64 in the window, so a window tap at 64 + y lands on host point y.
    window->addSubview(host);
  }
  // The three looks the app puts on its one HUD.
  void showLoading(const std::shared_ptr<View>& on, const std::string& text) {
    hud->setLabelText(text);
    hud->setMode(HUDMode::customView);
    hud->setCustomView(std::make_shared<View>(Rect{0, 0, 37, 37}));
    hud->setLabelColor(Color::black());
    hud->setColor(Color::clear());
    on->addSubview(hud);
    // Brought to front so the HUD lies over the host's other subviews and receives their taps.
    on->bringSubviewToFront(hud);
    hud->show(true);
  }
  void showToast(const std::shared_ptr<View>& on, const std::string& text) {
    hud->setLabelText(text);
    hud->setMode(HUDMode::text);
    hud->setLabelColor(Color::white());
    // nullopt rather than clear: the first test checks that the toast carries no colour of its
    // own.
    hud->setColor(std::nullopt);
    on->addSubview(hud);
    hud->show(true);
    // The delayed hide is a one-shot timer on the main run loop, so advancing the virtual clock is
    // what takes the toast down.
    hud->hide(true, 1.0);
  }

  std::shared_ptr<View> window = std::make_shared<View>(Rect{0, 0, 320, 568});
  std::shared_ptr<View> host = std::make_shared<View>(Rect{0, 64, 320, 504});
  std::shared_ptr<ProgressHUD> hud = std::make_shared<ProgressHUD>();
};

TEST_F(ProgressHUDTest, OneHudGoesFromLoadingToToastToGoneAfterOneSecond) {
  EXPECT_FALSE(hud->isShowing());
  showLoading(host, "正在查询...");
  EXPECT_TRUE(hud->isShowing());
  EXPECT_EQ(hud->mode(), HUDMode::customView);
  EXPECT_EQ(hud->color(), Color::clear());
  EXPECT_EQ(hud->labelColor(), Color::black());

  showToast(window, "服务器异常");  // a failure callback that does not hide the loading look
  EXPECT_EQ(hud->superview(), window) << "the one HUD moved to the toast's view";
  EXPECT_TRUE(host->subviews().empty());
  EXPECT_EQ(hud->mode(), HUDMode::text);
  EXPECT_EQ(hud->visibleText(), "服务器异常");
  EXPECT_EQ(hud->color(), std::nullopt);

  // At 999 ms the toast is still up; the 1000th ms runs the hide, and no one-shot timer is left
  // pending after it.
  RunLoop::main().advance(999);
  EXPECT_TRUE(hud->isShowing());
  RunLoop::main().advance(1);
  EXPECT_FALSE(hud->isShowing());
  EXPECT_EQ(hud->visibleText(), std::nullopt);
  EXPECT_EQ(hud->superview(), window) << "hidden, it stays in its last view";
  EXPECT_EQ(RunLoop::main().pendingOneShotTimers(), 0u);
}

TEST_F(ProgressHUDTest, ALookShownWithinTheToastsSecondCancelsItsHide) {
  showToast(host, "连接超时,请稍后再试");
  RunLoop::main().advance(500);
  showLoading(host, "正在加载...");
  // Showing again within the toast's second clears the scheduled hide, so the 2000 ms advance
  // below leaves the loading look up.
  EXPECT_EQ(hud->pendingHideDate(), std::nullopt);
  RunLoop::main().advance(2000);
  EXPECT_TRUE(hud->isShowing());
  EXPECT_EQ(hud->labelText(), "正在加载...");
  hud->hide(true);
  EXPECT_FALSE(hud->isShowing());
}

TEST_F(ProgressHUDTest, WhileShownItCoversItsHostAndTakesItsTaps) {
  struct TapCounter : View {
    using View::View;
    int taps = 0;
    bool handleTap(Point) override {
      ++taps;
      return true;
    }
  };
  auto send = std::make_shared<TapCounter>(Rect{20, 400, 280, 40});
  host->addSubview(send);
  // Window point (100, 484) is host point (100, 420), inside the send view's frame, which spans y
  // 400 to 440.
  window->deliverTap({100, 64 + 420});
  EXPECT_EQ(send->taps, 1);

  showLoading(host, "正在查询...");
  EXPECT_EQ(hud->frame(), host->bounds());
  EXPECT_EQ(window->deliverTap({100, 64 + 420}), hud);
  EXPECT_EQ(send->taps, 1) << "a second tap does not reach the send button";

  hud->hide(true);
  window->deliverTap({100, 64 + 420});
  EXPECT_EQ(send->taps, 2);
}

}  // namespace
}  // namespace platform::testing
