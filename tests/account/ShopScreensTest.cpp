// The sample shop screens, pushed onto the class tab's stack of a signed-in teacher:
// their titles and back items, the hidden tab bar, the sample rows and buttons that do
// nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AppHarness.h"
#include "LaunchRoads.h"
#include "SampleReplies.h"
#include "account/shop/MoneyViewController_zq.h"
#include "account/shop/MyDataViewController_zq.h"
#include "account/shop/MyLocationTableViewCell_zq.h"
#include "account/shop/MyLocationViewController_zq.h"
#include "account/shop/MyOrderTableViewCell_zq.h"
#include "shell/TabBarController.h"
#include "views/Label.h"

namespace {

using apptest::AppHarness;
using platform::reader::Locator;

// Accent colour of the wallet's amount digits.
const platform::Color kAccent = platform::Color::rgb(240, 133, 25);

// A teacher signed in at launch, with the class hub showing.
std::shared_ptr<AppDelegate> signedIn(AppHarness& app) { return apptest::launchSignedIn(app, apptest::teacherRecord()); }

// Builds a fresh screen and pushes it without animation onto nav1, the class tab's stack. settle
// lets the push and layout finish before any checks.
template <class Screen>
std::shared_ptr<Screen> pushOnClassTab(AppHarness& app) {
  auto screen = std::make_shared<Screen>();
  TabBarController::of(app.app())->nav1->pushViewController(screen, false);
  app.settle();
  return screen;
}

// Still on `screen`, with nothing over it: no other screen, HUD or alert.
void expectNothingHappened(AppHarness& app, const std::shared_ptr<platform::ViewController>& screen) {
  EXPECT_EQ(app.topScreen(), screen);
  EXPECT_FALSE(app.hud());
  EXPECT_FALSE(app.alert());
}

TEST(ShopScreens, EachShowsItsTitleAndBackItemAndHidesTheTabBar) {
  struct Case {
    std::string title;
    std::function<void(AppHarness&)> push;
  };
  const std::vector<Case> cases = {
      {"账号余额", [](AppHarness& app) { pushOnClassTab<MoneyViewController_zq>(app); }},
      {"地址管理", [](AppHarness& app) { pushOnClassTab<MyLocationViewController_zq>(app); }},
      {"我的订单", [](AppHarness& app) { pushOnClassTab<MyDataViewController_zq>(app); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    AppHarness app;
    auto delegate = signedIn(app);
    // The hub is captured before the push, so the back tap can be checked to return exactly to it.
    auto hub = app.topScreen();
    c.push(app);

    EXPECT_EQ(app.title(), c.title);
    auto back = app.topScreen()->navigationItem().leftBarButtonItem();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->imageName(), "fanhui");
    EXPECT_EQ(back->tintColor(), platform::Color::white());
    EXPECT_TRUE(delegate->myTabar->tabBar()->isHidden());
    // Every edge but the top extends under the bars.
    EXPECT_EQ(app.topScreen()->edgesForExtendedLayout(),
              platform::kRectEdgeLeft | platform::kRectEdgeBottom | platform::kRectEdgeRight);

    app.tapLeftBarItem();
    EXPECT_EQ(app.topScreen(), hub);
  }
}

TEST(ShopScreens, TheWalletEmphasisesTheAmountAndItsButtonDoesNothing) {
  AppHarness app;
  signedIn(app);
  pushOnClassTab<MoneyViewController_zq>(app);

  auto balance = app.findAs<platform::Label>(Locator::withText("￥账号余额58元"));
  // The label has eight characters. Indexes 5 and 6 are the two digits, drawn at size 35 in the
  // accent colour; the other six are size 24 in black.
  for (std::size_t i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    const bool amount = i == 5 || i == 6;  // "58"
    EXPECT_EQ(balance->fontAt(i), platform::Font::system(amount ? 35 : 24));
    EXPECT_EQ(balance->colorAt(i), amount ? kAccent : platform::Color::black());
  }
  EXPECT_TRUE(app.exists(Locator::withPlaceholder("请输入充值金额")));

  auto screen = app.topScreen();
  // The top-up button has no action: no screen, HUD or alert follows.
  app.tap("充值");
  expectNothingHappened(app, screen);
}

TEST(ShopScreens, TheOrderListShowsItsSixSampleOrdersUnderTheHeader) {
  AppHarness app;
  signedIn(app);
  auto screen = pushOnClassTab<MyDataViewController_zq>(app);

  for (const char* heading : {"项目", "日期", "消息", "状态"}) EXPECT_TRUE(app.shows(heading)) << heading;
  const std::vector<std::vector<std::string>> expected = {
      {"怎么教育儿子", "2015/10/21", "12", "已完成"},
      {"第三款", "2015/01/21", "130", "成订单"},
      {"怎地方很多", "2014/04/11", "104", "已完成"},
      {"怎么教育儿子", "2013/10/21", "187", "已完成"},
      {"活动", "2016/10/21", "321", "计划中"},
      {"怎么教育就到了", "2016/01/21", "108", "未完成"},
  };
  // Six fixed sample orders, each row 75 high. Tapping row 2 later must leave the screen
  // unchanged.
  ASSERT_EQ(screen->tableView->numberOfRows(0), 6);
  for (int row = 0; row < 6; ++row) {
    auto cell = std::dynamic_pointer_cast<MyOrderTableViewCell_zq>(screen->tableView->cellForRow({0, row}));
    ASSERT_TRUE(cell);
    EXPECT_EQ(
        (std::vector<std::string>{cell->project->text(), cell->Date->text(), cell->news->text(), cell->state->text()}),
        expected[static_cast<std::size_t>(row)]);
    EXPECT_EQ(screen->tableView->rectForRow({0, row}).height(), 75);
  }

  ASSERT_TRUE(screen->tableView->simulateTapRow({0, 2}));
  app.settle();
  expectNothingHappened(app, screen);
}

TEST(ShopScreens, TheAddressListShowsSixSampleAddressesWithoutHighlight) {
  AppHarness app;
  signedIn(app);
  auto screen = pushOnClassTab<MyLocationViewController_zq>(app);

  ASSERT_EQ(screen->tableView->numberOfRows(0), 6);
  for (int row = 0; row < 6; ++row) {
    SCOPED_TRACE(row);
    // Only the rows on screen have cells: bring each one in as a person would.
    auto& table = *screen->tableView;
    // The offset is the row's top, clamped to the table's largest offset. Rows near the end
    // therefore scroll only as far as the table allows, yet still come on screen.
    table.simulateSwipe({0, std::min(table.rectForRow({0, row}).y(), table.maximumOffset().y)}, true);
    auto cell = std::dynamic_pointer_cast<MyLocationTableViewCell_zq>(table.cellForRow({0, row}));
    ASSERT_TRUE(cell);
    // The cell is compared against the screen's own sample array rather than copies of its values.
    const MyLocation& sample = screen->array[static_cast<std::size_t>(row)];
    EXPECT_EQ(cell->name->text(), sample.name);
    EXPECT_EQ(cell->phoneNumber->text(), sample.phoneNumber);
    EXPECT_EQ(cell->address->text(), sample.address);
    EXPECT_FALSE(sample.name.empty());
    EXPECT_FALSE(sample.address.empty());
    // Sample phone numbers hold 9 or 10 characters, all digits.
    EXPECT_TRUE(sample.phoneNumber.size() == 9 || sample.phoneNumber.size() == 10);
    EXPECT_EQ(sample.phoneNumber.find_first_not_of("0123456789"), std::string::npos);
    EXPECT_EQ(cell->selectionStyle(), platform::SelectionStyle::none);
    EXPECT_EQ(screen->tableView->rectForRow({0, row}).height(), 135);
  }

  // The button title includes the two leading spaces. Neither it nor a tap on row 0 may lead
  // anywhere.
  app.tap("  新建收货地址");
  ASSERT_TRUE(screen->tableView->simulateTapRow({0, 0}));
  app.settle();
  expectNothingHappened(app, screen);
}

}  // namespace
