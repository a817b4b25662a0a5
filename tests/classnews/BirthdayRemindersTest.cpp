// "生日提醒": twenty rows as their layout shows them, none with its notify button, also
// after scrolling reuses rows; the tab bar stays hidden while it shows.
#include <gtest/gtest.h>

#include "DayPlansKit.h"
#include "classnews/BirthdayReminderViewController.h"
#include "controllers/NavigationController.h"
#include "controllers/TabBarController.h"
#include "shell/TabBarController.h"

namespace daysplantest {
namespace {

using apptest::AppHarness;

TEST(BirthdayReminders, TwentyRowsWithoutNotifyButtonsAndNoTabBar) {
  AppHarness app;
  launchAs(app, apptest::teacherRecord());
  auto stack = TabBarController::of(app.app())->nav1;
  auto screen = std::make_shared<BirthdayReminderViewController>();
  stack->pushViewController(screen, true);
  app.settle();
  ASSERT_EQ(app.topScreen(), screen);
  EXPECT_EQ(app.title(), "生日提醒");
  EXPECT_TRUE(app.app().myTabar->tabBar()->isHidden());
  EXPECT_TRUE(stack->interactivePopGestureRecognizer()->isEnabled());
  EXPECT_TRUE(app.shows("今天 12月12日"));

  std::shared_ptr<platform::TableView> table;
  for (const auto& view : screen->view()->subviews()) {
    if (auto found = std::dynamic_pointer_cast<platform::TableView>(view)) table = found;
  }
  ASSERT_TRUE(table);
  ASSERT_EQ(table->numberOfRows(0), 20);
  EXPECT_EQ(table->rectForHeaderInSection(0).height(), 55);
  EXPECT_EQ(table->rectForRow({0, 19}).height(), 65);
  std::size_t seen = 0;
  do {
    for (const auto& row : app.rows()) {
      if (row == "今天 12月12日 | 本周有3位小朋友过生日") continue;  // the header's layout
      EXPECT_EQ(row, "王梓涵 (中一班) | 12月15日 5岁生日");
      ++seen;
    }
    EXPECT_FALSE(app.shows("通知家长"));
  } while (app.scrollDown());
  EXPECT_GE(seen, 20u);

  app.tapLeftBarItem();
  EXPECT_TRUE(apptest::showsClassHub(app));
}

}  // namespace
}  // namespace daysplantest
