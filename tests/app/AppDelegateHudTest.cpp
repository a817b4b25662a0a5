/*
 * Tests the app delegate's single shared progress HUD. The fixture registers twelve 37x37 images
 * z1..z12, launches on a 320x568 screen and adds a host view to the window. Each test then calls
 * havetextlongImage, havetextlong or havenotext on that one hud, with a target view. It advances
 * the main run loop in milliseconds to check the HUD's parent, mode, colours and how long a toast
 * lasts.
 */
#include "app/AppDelegate.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "AppHarness.h"
#include "core/RunLoop.h"
#include "views/Image.h"
#include "views/ImageView.h"

namespace {

using platform::Color;
using platform::HUDMode;
using platform::RunLoop;

class AppDelegateHudTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The loading look animates frames z1 through z12, so they are registered before launch builds
    // the HUD.
    for (int i = 1; i <= 12; ++i) platform::ImageRegistry::shared().registerImage("z" + std::to_string(i), {37, 37});
    app = harness.launch();
    window = app->window;
    window->addSubview(host);
    ASSERT_TRUE(harness.waitForRequests("/Face_getNewestVersion.do"));
  }

  apptest::AppHarness harness{apptest::AppHarnessOptions().withScreen({320, 568})};
  std::shared_ptr<AppDelegate> app;
  std::shared_ptr<platform::View> window;
  // The host starts below a 64-point bar with height 504, so 64 + 504 fills the 568-point screen.
  std::shared_ptr<platform::View> host = std::make_shared<platform::View>(platform::Rect{0, 64, 320, 504});
};

TEST_F(AppDelegateHudTest, OneHudGoesFromLoadingToToastToGoneAfterOneSecond) {
  auto hud = app->hud;
  ASSERT_TRUE(hud);
  EXPECT_FALSE(hud->superview()) << "in no view until first shown";

  app->havetextlongImage(hud, "正在查询...", host);
  EXPECT_EQ(hud->superview(), host);
  EXPECT_TRUE(hud->isShowing());
  EXPECT_TRUE(hud->lastChangeAnimated());
  EXPECT_EQ(hud->mode(), HUDMode::customView);
  EXPECT_EQ(hud->labelColor(), Color::black());
  EXPECT_EQ(hud->color(), Color::clear());
  auto picture = std::dynamic_pointer_cast<platform::ImageView>(hud->customView());
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->image()->name, "z1");
  ASSERT_EQ(picture->animationImages().size(), 12u);
  EXPECT_EQ(picture->animationImages().back().name, "z12");
  EXPECT_EQ(picture->animationDuration(), 1.0);
  EXPECT_EQ(picture->animationRepeatCount(), -1);
  // Sixty seconds of run-loop time show the repeat count of -1 loops without end, and that no
  // timer hides the loading look.
  RunLoop::main().advance(60000);
  EXPECT_TRUE(picture->isAnimating()) << "it cycles without end";
  EXPECT_TRUE(hud->isShowing()) << "the loading look stays until hidden";

  host->addSubview(std::make_shared<platform::View>(platform::Rect{0, 0, 10, 10}));
  app->havenotext(hud, "服务器异常", window);
  // The same HUD object is re-parented from host to the window rather than a second one being
  // made.
  EXPECT_EQ(hud->superview(), window) << "the one HUD moved to the toast's view";
  EXPECT_EQ(hud->mode(), HUDMode::text);
  EXPECT_EQ(hud->visibleText(), "服务器异常");
  EXPECT_EQ(hud->labelColor(), Color::white());
  EXPECT_EQ(hud->color(), std::nullopt);
  EXPECT_EQ(window->subviews().back(), hud);
  // Still showing at 999 ms and gone at 1000 ms, so a toast lasts exactly one second, and its
  // timer is spent afterwards.
  RunLoop::main().advance(999);
  EXPECT_TRUE(hud->isShowing());
  RunLoop::main().advance(1);
  EXPECT_FALSE(hud->isShowing());
  EXPECT_EQ(RunLoop::main().pendingOneShotTimers(), 0u);
}

TEST_F(AppDelegateHudTest, ALookShownWithinAToastsSecondStaysUp) {
  using Show = void (AppDelegate::*)(const std::shared_ptr<platform::ProgressHUD>&, const std::string&,
                                     const std::shared_ptr<platform::View>&);
  struct Case {
    const char* what;
    Show show;
    HUDMode mode;
  };
  const Case cases[] = {
      {"loading picture", &AppDelegate::havetextlongImage, HUDMode::customView},
      {"spinner", &AppDelegate::havetextlong, HUDMode::indeterminate},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The toast's one-second timer is still pending when the loading look replaces it 500 ms in.
    // Checking at 2500 ms proves that timer does not hide the newer look.
    app->havenotext(app->hud, "连接超时,请稍后再试", host);
    RunLoop::main().advance(500);
    (app.get()->*c.show)(app->hud, "正在加载...", host);
    RunLoop::main().advance(2000);
    EXPECT_TRUE(app->hud->isShowing());
    EXPECT_EQ(app->hud->mode(), c.mode);
    EXPECT_EQ(app->hud->visibleText(), "正在加载...");
    // Each case ends hidden, so the next case starts from a hidden HUD.
    app->hud->hide(true);
  }
  // Neither the replaced toasts nor the loading looks leave a one-shot timer behind.
  EXPECT_EQ(RunLoop::main().pendingOneShotTimers(), 0u);
}

}  // namespace
