// The sign-in screen before the reply: pre-fill, the checks, the role choice and the
// saved-account list.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "AppHarness.h"
#include "SampleReplies.h"
#include "SignInScreenKit.h"
#include "account/LoginView.h"
#include "account/showView.h"
#include "controllers/NavigationController.h"
#include "views/Button.h"

namespace {

using apptest::AppHarness;
using apptest::signIn;
using namespace accounttest;
using platform::reader::Locator;

// Row i has phone "1380000000" followed by i, so i = 3 gives "13800000003". Even rows carry role
// "2" and odd rows role "3".
std::vector<TRLogin> savedRows(std::size_t count) {
  std::vector<TRLogin> rows;
  for (std::size_t i = 0; i < count; ++i) {
    rows.push_back(signIn("1380000000" + std::to_string(i), "pass-" + std::to_string(i), i % 2 ? "3" : "2"));
  }
  return rows;
}

bool selected(AppHarness& app, const std::string& title) {
  return app.findAs<platform::Button>(Locator::withText(title))->isSelected();
}

// The rows of the saved-account list a person sees (the input box reads as a row too).
std::vector<std::string> listRows(AppHarness& app) {
  const auto list = Locator::withTestId(LoginView::kTestId);
  // If the list is not on screen, the result is an empty vector rather than a failed lookup.
  return app.exists(list) ? app.rows(list) : std::vector<std::string>{};
}

TEST(SignInScreen, OpensWithTheNewestSavedSignInAndTheDirectorRole) {
  AppHarness app;
  // The newest saved row fills the fields. The director button still starts selected, even though
  // that row carries role "2".
  launchOnSignInScreen(app, {signIn("13800000001", "teacher-pw", "2"), signIn("13800000002", "other", "3")});

  EXPECT_EQ(phoneField(app).text(), "13800000001");
  EXPECT_EQ(passwordField(app).text(), "teacher-pw");
  EXPECT_TRUE(selected(app, "园长"));
  EXPECT_FALSE(selected(app, "老师"));
  EXPECT_TRUE(signInScreen(app)->navigationController()->isNavigationBarHidden());
}

struct CheckCase {
  std::string name;
  std::string phone;
  std::string password;
  std::optional<std::string> refusal;  // none: the request goes out
};

TEST(SignInScreen, ChecksThePhoneLengthThenThePassword) {
  // The length is checked before the password, so 10 digits with no password gets the phone
  // message. Letters pass because only the length is checked. An emoji counts as two units: 9
  // digits plus an emoji make 11 and pass, and 10 digits plus an emoji make 12 and fail.
  const std::vector<CheckCase> cases = {
      {"10 digits", "1380000000", "123456", "请输入11位手机号码"},
      {"12 digits", "138000000012", "123456", "请输入11位手机号码"},
      {"empty", "", "123456", "请输入11位手机号码"},
      {"empty password", "13800000001", "", "请输入密码"},
      {"10 digits and no password", "1380000000", "", "请输入11位手机号码"},
      {"11 letters", "abcdefghijk", "123456", std::nullopt},
      // Counted as the phone counts: an emoji takes two units.
      {"9 digits and an emoji", "138000000😀", "123456", std::nullopt},
      {"10 digits and an emoji", "1380000000😀", "123456", "请输入11位手机号码"},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.name);
    AppHarness app;
    launchOnSignInScreen(app);
    // Input that passes the checks meets a refusal, so every case stops on the sign-in screen.
    app.server().reply(kSignInPath, platform::ScriptedReply::json(apptest::failureReply("密码错误")));

    signInWith(app, c.phone, c.password);

    if (c.refusal) {
      ASSERT_TRUE(app.hud());
      EXPECT_EQ(app.hud()->text, *c.refusal);
      // Input refused on the screen sends no request at all.
      EXPECT_EQ(app.countOf(kSignInPath), 0u);
    } else {
      ASSERT_TRUE(app.waitForRequests(kSignInPath));
      app.waitFor("密码错误");
      auto sent = lastSignIn(app);
      // Input that passes is sent exactly as typed.
      EXPECT_EQ(sent["phone_number"], c.phone);
      EXPECT_EQ(sent["login_password"], c.password);
    }
    app.advance(1000);
    // A second later the toast is gone, whichever way the case ended.
    EXPECT_FALSE(app.hud());
  }
}

struct RoleCase {
  std::vector<std::string> taps;
  bool teacher;
  bool director;
  std::string roleType;
};

TEST(SignInScreen, RoleChoiceTogglesAndDecidesTheRoleSent) {
  // With no taps, director is selected and "3" is sent. Each tap toggles its button and clears the
  // other, so teacher then director leaves only director. "2" is sent only while teacher is
  // selected, and "3" is sent in every other case, including none selected.
  const std::vector<RoleCase> cases = {
      {{}, false, true, "3"},
      {{"老师"}, true, false, "2"},
      {{"园长"}, false, false, "3"},
      {{"老师", "老师"}, false, false, "3"},
      {{"老师", "园长"}, false, true, "3"},
      {{"园长", "老师"}, true, false, "2"},
  };
  for (const RoleCase& c : cases) {
    std::string name;
    for (const auto& t : c.taps) name += t + " ";
    SCOPED_TRACE("taps: " + name);
    AppHarness app;
    launchOnSignInScreen(app);
    app.server().reply(kSignInPath, platform::ScriptedReply::json(apptest::failureReply("密码错误")));

    for (const auto& title : c.taps) app.tap(title);
    EXPECT_EQ(selected(app, "老师"), c.teacher);
    EXPECT_EQ(selected(app, "园长"), c.director);

    signInWith(app, "13800000001", "123456");
    ASSERT_TRUE(app.waitForRequests(kSignInPath));
    app.waitFor("密码错误");
    EXPECT_EQ(lastSignIn(app)["roleType"], c.roleType);
    app.advance(1000);
  }
}

TEST(SignInScreen, SavedAccountListIsThreeRowsHighAtMost) {
  for (std::size_t count : {0u, 2u, 6u}) {
    SCOPED_TRACE(std::to_string(count) + " saved");
    AppHarness app;
    launchOnSignInScreen(app, savedRows(count));

    app.tap("xiala");

    ASSERT_TRUE(app.exists(Locator::withTestId(showView::kTestId)));
    auto overlay = app.find(Locator::withTestId(showView::kTestId));
    // The overlay covers the whole view of the sign-in screen.
    EXPECT_EQ(overlay->frame(), signInScreen(app)->view()->bounds());
    ASSERT_EQ(overlay->subviews().size(), 1u);
    auto list = std::dynamic_pointer_cast<LoginView>(overlay->subviews().front());
    ASSERT_TRUE(list);
    const double W = platform::Screen::main().width();
    const double H = platform::Screen::main().height();
    // The list is at x 30 and half the screen height, with a 30 margin each side. Its height is 44
    // per row, up to three rows: 6 saved give 132, 2 give 88, and 0 give 0.
    EXPECT_EQ(list->frame(), (platform::Rect{30, H / 2, W - 60, std::min<double>(count, 3) * 44}));
    // The content keeps every row, 6 × 44 = 264, so the rows past the third are reached by
    // scrolling.
    EXPECT_EQ(list->tableView()->contentSize().height, count * 44.0);
    EXPECT_EQ(listRows(app).size(), std::min<std::size_t>(count, 3));
  }
}

TEST(SignInScreen, SixSavedAccountsScrollToTheLastThree) {
  AppHarness app;
  launchOnSignInScreen(app, savedRows(6));
  app.tap("xiala");
  EXPECT_EQ(listRows(app), (std::vector<std::string>{"13800000000", "13800000001", "13800000002"}));

  // A 132-point swipe is three 44-point rows, so rows 3 to 5 come into view.
  app.swipe(Locator::withText("13800000001"), {0, 132});

  EXPECT_EQ(listRows(app), (std::vector<std::string>{"13800000003", "13800000004", "13800000005"}));
}

TEST(SignInScreen, ChoosingASavedAccountFillsTheFieldsAndKeepsTheRole) {
  AppHarness app;
  launchOnSignInScreen(app, savedRows(3));
  app.tap("老师");
  app.tap("xiala");

  app.selectRow("13800000002");

  // Choosing a row also closes the overlay.
  EXPECT_FALSE(app.exists(Locator::withTestId(showView::kTestId)));
  EXPECT_EQ(phoneField(app).text(), "13800000002");
  EXPECT_EQ(passwordField(app).text(), "pass-2");
  EXPECT_TRUE(selected(app, "老师"));
  EXPECT_FALSE(selected(app, "园长"));
}

TEST(SignInScreen, ATapBesideTheListClosesItAndChangesNothing) {
  for (std::size_t count : {0u, 2u}) {
    SCOPED_TRACE(std::to_string(count) + " saved");
    AppHarness app;
    launchOnSignInScreen(app, savedRows(count));
    app.tap("xiala");
    ASSERT_TRUE(app.exists(Locator::withTestId(showView::kTestId)));

    // The point (5, 5) lies left of the list, which starts at x 30.
    app.tapAt({5, 5});

    EXPECT_FALSE(app.exists(Locator::withTestId(showView::kTestId)));
    // The phone stays as pre-filled: the first saved row, or empty when nothing was saved.
    EXPECT_EQ(phoneField(app).text(), count ? "13800000000" : "");
  }
}

TEST(SignInScreen, FieldIconsLightUpWhileEditingAndThePasswordCanBeShown) {
  AppHarness app;
  auto screen = launchOnSignInScreen(app);
  auto& box = *screen->bigView;
  EXPECT_EQ(box.UserName->tag(), 0);
  EXPECT_EQ(box.PassWord->tag(), 1);
  // Each field's icon image changes while that field is edited and changes back when editing ends.
  // The names are checked as they stand.
  EXPECT_EQ(box.changImage->image()->name, "yonghu2");
  EXPECT_EQ(box.changImageHead->image()->name, "mima1");

  app.tap(Locator::withPlaceholder(kPasswordPlaceholder));
  EXPECT_EQ(box.changImageHead->image()->name, "mima23");
  app.tap(Locator::withPlaceholder(kPhonePlaceholder));
  EXPECT_EQ(box.changImage->image()->name, "yonhu1");
  EXPECT_EQ(box.changImageHead->image()->name, "mima1");
  ASSERT_TRUE(box.UserName->resignFirstResponder());
  EXPECT_EQ(box.changImage->image()->name, "yonghu2");

  app.type(kPasswordPlaceholder, "secret");
  EXPECT_TRUE(passwordField(app).isSecureTextEntry());
  // Each tap on the control found by "yanjing" toggles secure entry, and the typed text shows
  // while it is off.
  app.tap("yanjing");
  EXPECT_FALSE(passwordField(app).isSecureTextEntry());
  EXPECT_TRUE(app.shows("secret"));
  app.tap("yanjing");
  EXPECT_TRUE(passwordField(app).isSecureTextEntry());
}

}  // namespace
