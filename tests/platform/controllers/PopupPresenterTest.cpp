/*
 * Checks that a popup presenter lays a full-screen overlay on the navigation controller's view,
 * above its bars, and centres the panel on it. It closes only on an outside touch, and only once
 * told to, calling its dismiss callback once and removing both overlay and panel. Also checks that
 * a date picker starts at the test clock's now and reports only picks.
 */
#include "controllers/PopupPresenter.h"

#include <gtest/gtest.h>

#include "ControllerTestSupport.h"
#include "controllers/DatePicker.h"
#include "controllers/NavigationController.h"

namespace platform::testing {
namespace {

using PopupPresenterTest = ControllerTest;

TEST_F(PopupPresenterTest, PopupCoversTheScreenAndClosesOnATouchOutsideWhenAsked) {
  auto page = screen("Recipes");
  auto nav = NavigationController::withRoot(page);
  auto window = std::make_shared<Window>();
  window->setRootViewController(nav);
  window->makeKeyAndVisible();

  auto panel = std::make_shared<View>(Rect{15, 0, 290, 293});
  int dismissed = 0;
  PopupPresenter popup;
  popup.setOnDismiss([&] { ++dismissed; });
  popup.present(*page, panel);
  ASSERT_TRUE(popup.isShown());
  EXPECT_EQ(popup.overlay()->superview(), nav->view()) << "over the bars too";
  EXPECT_EQ(popup.overlay()->frame(), Rect(0, 0, 320, 568));
  // (568 − 293) / 2 = 137.5 puts the panel in the vertical middle of the overlay; x stays 15,
  // which is already (320 − 290) / 2.
  EXPECT_EQ(panel->frame(), Rect(15, 137.5, 290, 293));

  window->deliverTap({160, 200});  // on the panel
  window->deliverTap({160, 20});   // outside, but not asked to close
  EXPECT_TRUE(popup.isShown());

  popup.setDismissOnTouchOutside(true);
  window->deliverTap({160, 200});
  EXPECT_TRUE(popup.isShown());
  window->deliverTap({160, 20});
  EXPECT_FALSE(popup.isShown());
  EXPECT_EQ(dismissed, 1);
  EXPECT_EQ(panel->superview(), nullptr);
  EXPECT_EQ(nav->view()->subviews().size(), 2u) << "only the screen and the bar are left";
}

TEST_F(PopupPresenterTest, DatePickerStartsAtTheClocksNowAndReportsOnlyTurns) {
  DatePicker picker({0, 37, 290, 216});
  EXPECT_EQ(picker.date(), clock->now());
  int changes = 0;
  picker.setOnValueChanged([&] { ++changes; });
  picker.setDate(clock->now() + 86400000);
  // setDate from code calls no callback. pick stands for a user's turn: it is clamped to the
  // maximum date and reports once.
  EXPECT_EQ(changes, 0);
  picker.setMaximumDate(clock->now());
  picker.pick(clock->now() + 5 * 86400000LL);
  EXPECT_EQ(picker.date(), clock->now());
  EXPECT_EQ(changes, 1);
}

}  // namespace
}  // namespace platform::testing
