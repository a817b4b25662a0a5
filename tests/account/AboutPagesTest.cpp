// The four web pages by index, fetched from the server under the main base URL, and
// the under-construction placeholder.
#include <gtest/gtest.h>

#include <string>

#include "MeTabKit.h"
#include "account/BuildViewController.h"
#include "account/guanyuViewController.h"
#include "controllers/NavigationController.h"
#include "controllers/Screen.h"
#include "core/DebugLog.h"
#include "net/TRWeb.h"

namespace {

using apptest::AppHarness;
using namespace accounttest;
using platform::ScriptedReply;

// Wraps the given text in a minimal HTML page as its title element, so a test can tell which page
// loaded from the web view's page title.
std::string page(const std::string& title) {
  return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + title +
         "</title></head><body><h1>青禾幼儿园</h1></body></html>";
}

// Each case pairs the index given to the screen with the bar title and path expected, the path
// being relative to the server's base URL.
struct PageCase {
  std::int64_t index;
  const char* barTitle;
  const char* path;
};

// The screen of `index` pushed on the Me tab's stack, its page loaded.
std::shared_ptr<guanyuViewController> openPage(AppHarness& app, std::int64_t index) {
  auto screen = std::make_shared<guanyuViewController>();
  screen->index = index;
  TabBarController::of(app.app())->nav3->pushViewController(screen, false);
  app.settle();
  // The screen is pushed without animation and then waited on. If loading never ends, the throw
  // fails the test.
  if (!app.runUntil([&] { return !screen->webView->isLoading(); })) throw std::runtime_error("the page did not load");
  return screen;
}

TEST(AboutPages, EachIndexLoadsItsPageUnderTheMainBaseURL) {
  // Indexes 1 to 4 each have their own page. 0, 5 and -1 all expect the same title and path as 4,
  // so any other index gets that page.
  const PageCase cases[] = {
      {1, "关于我们", "page/about.html"},           {2, "塘鹭服务协议", "page/agreement.html"},
      {3, "塘鹭隐私政策", "page/policy.html"},      {4, "塘鹭号码规则", "page/rules.html"},
      {0, "塘鹭号码规则", "page/rules.html"},       {5, "塘鹭号码规则", "page/rules.html"},
      {-1, "塘鹭号码规则", "page/rules.html"},
  };
  AppHarness app;
  launchOnMeTab(app, apptest::teacherRecord());
  for (const auto& c : cases) {
    app.server().reply(std::string("/") + c.path, ScriptedReply::text(page(c.barTitle), "text/html; charset=utf-8"));
  }
  const std::string base = app.server().baseURL();
  // The base must end in a slash so that base + path forms a URL with a single slash between the
  // two parts.
  ASSERT_EQ(base.back(), '/');
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    // A fresh capture for each case, so the URL check sees only this opening's log.
    platform::LogCapture log;
    auto screen = openPage(app, c.index);
    EXPECT_EQ(app.title(), c.barTitle);
    // Exactly one request per opening, to the full URL under the base.
    EXPECT_EQ(screen->webView->requests(), std::vector<std::string>{base + c.path});
    EXPECT_EQ(screen->webView->statusCode(), 200);
    EXPECT_EQ(screen->webView->pageTitle(), c.barTitle);
    EXPECT_TRUE(log.contains(base + c.path));
    // Made as the view loads, while the view is still as high as the screen.
    EXPECT_EQ(screen->webView->frame(),
              (platform::Rect{0, 0, platform::Screen::main().width(), platform::Screen::main().height() - 64}));
    app.tapLeftBarItem();
    EXPECT_EQ(app.title(), "我的");
  }
  // The four cases that expect rules.html (indexes 4, 0, 5 and -1) must give four requests, so
  // nothing is reused between openings.
  EXPECT_EQ(app.countOf("/page/rules.html"), 4u) << "each opening loads the page anew";
}

TEST(AboutPages, APageTheServerCannotGiveLeavesTheViewEmpty) {
  AppHarness app;
  launchOnMeTab(app, apptest::teacherRecord());
  // The server answers 500 with an HTML body. The test expects that body to leave no page title
  // and no visible text, and that no HUD appears.
  app.server().reply("/page/about.html", ScriptedReply::error(500, page("出错了")));
  auto screen = openPage(app, 1);
  EXPECT_EQ(screen->webView->statusCode(), 500);
  EXPECT_EQ(screen->webView->pageTitle(), std::nullopt);
  EXPECT_EQ(app.title(), "关于我们");
  EXPECT_FALSE(app.hud());
  EXPECT_FALSE(app.shows("出错了"));
}

TEST(BuildPlaceholder, ShowsTheLogoOverTheMiddleAndItsTitle) {
  // On a 320 by 568 screen, the logo is registered at 400 by 150.
  AppHarness app(apptest::AppHarnessOptions().withScreen({320, 568}));
  platform::ImageRegistry::shared().registerImage("logo", {400, 150});
  launchOnMeTab(app, apptest::directorRecord());
  auto screen = std::make_shared<BuildViewController>();
  screen->titleLabel = "我的钱包";
  TabBarController::of(app.app())->nav3->pushViewController(screen, false);
  app.settle();

  EXPECT_EQ(app.title(), "我的钱包");
  EXPECT_TRUE(app.shows("建设中..."));
  // Two thirds of 320 wide; scaled 150 high becomes 80, its lower edge on 284.
  const double width = 320 / 1.5;
  // The screen's arithmetic goes through float. 320 / 1.5 is about 213.33; divided by 400 and
  // times 150, it gives 80.
  const double height = static_cast<float>(width / 400) * 150.0;
  // x = 320 / 6, about 53.33, which leaves equal margins beside the 213.33 width. The lower edge
  // 284 is half of 568.
  EXPECT_EQ(screen->logo->frame(), (platform::Rect{320 / 6.0, 284 - height, width, height}));
  // The notice sits 10 below the logo's lower edge: 284 + 10.
  EXPECT_DOUBLE_EQ(screen->notice->frame().y(), 294);
  EXPECT_EQ(screen->notice->frame().width(), 320);
  app.tapLeftBarItem();
  EXPECT_EQ(app.title(), "我的");
  ASSERT_TRUE(app.waitForRequests("/Face_getNewestVersion.do"));
}

TEST(BuildPlaceholder, ALogoWithoutASizeGetsNoHeight) {
  AppHarness app;
  launchOnMeTab(app, apptest::directorRecord());
  auto screen = std::make_shared<BuildViewController>();
  TabBarController::of(app.app())->nav3->pushViewController(screen, false);
  app.settle();
  // The logo has no registered image size, so its height is 0 and its lower edge falls on the
  // middle of the screen.
  EXPECT_EQ(screen->logo->frame().height(), 0);
  // The notice follows the same rule as above: the middle of the screen plus 10.
  EXPECT_EQ(screen->notice->frame().y(), platform::Screen::main().height() / 2 + 10);
  ASSERT_TRUE(app.waitForRequests("/Face_getNewestVersion.do"));
}

}  // namespace
