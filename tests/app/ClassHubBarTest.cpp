// The class hub's navigation bar: the short name on the left, the class or kindergarten
// name as a marquee in the middle, and both (with the grid) after a sign-in that
// succeeds only once the shell stands.
#include <gtest/gtest.h>

#include "LaunchRoads.h"
#include "shell/ClassViewController.h"
#include "shell/TabBarController.h"
#include "views/Label.h"

namespace apptest {
namespace {

using platform::ScriptedReply;
using platform::reader::BarSide;
using platform::reader::Locator;

// A 320-point wide screen; kThird is 106.67, the width and x of the bar's middle third, where the
// marquee container sits.
const platform::Size kSmallScreen{320, 568};
constexpr double kThird = 320.0 / 3;

std::shared_ptr<ClassViewController> hubOf(const AppDelegate& delegate) {
  // The hub is the root of the first tab's navigation stack.
  return std::dynamic_pointer_cast<ClassViewController>(TabBarController::of(delegate)->nav1->viewControllers().front());
}

// The labels reading `text` on the first tab's bar (inside the marquee's container).
std::vector<std::shared_ptr<platform::Label>> marqueesOn(const AppDelegate& delegate, const std::string& text) {
  // Looks only two levels down, at the subviews of each navigation bar subview, which is where the
  // marquee label sits inside its container.
  std::vector<std::shared_ptr<platform::Label>> found;
  for (const auto& container : TabBarController::of(delegate)->nav1->navigationBar()->subviews()) {
    for (const auto& view : container->subviews()) {
      auto label = std::dynamic_pointer_cast<platform::Label>(view);
      if (label && label->text() == text) found.push_back(label);
    }
  }
  return found;
}

// record is taken by value, so the shared sample record is left unchanged.
platform::Json withField(platform::Json record, const std::string& key, const std::string& value) {
  record[key] = value;
  return record;
}

TEST(ClassHubBarTest, TheLeftItemIsTheNamesFirstCharacterAndTheRolesWord) {
  struct Case {
    const char* what;
    platform::Json record;
    std::vector<std::string> left;
  };
  // The item is the name's first character plus the role word: "王芳" gives "王老师". An empty name
  // gives the role word alone, and roleType "4" gives no item.
  const Case cases[] = {
      {"teacher", withField(teacherRecord(), "teacher_name", "王芳"), {"王老师"}},
      {"one-character teacher", withField(teacherRecord(), "teacher_name", "王"), {"王老师"}},
      {"director", directorRecord(), {"陈园长"}},
      {"one-character director", withField(directorRecord(), "directer_name", "陈"), {"陈园长"}},
      {"empty name", withField(teacherRecord(), "teacher_name", ""), {"老师"}},
      {"other role", withField(teacherRecord(), "roleType", "4"), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AppHarness app(AppHarnessOptions().withScreen(kSmallScreen));
    auto delegate = launchSignedIn(app, c.record);
    EXPECT_EQ(app.barItems(BarSide::left), c.left);
    auto item = hubOf(*delegate)->navigationItem().leftBarButtonItem();
    // Only roles that get an item check its action; for roleType "4" the item is null.
    if (item) {
      EXPECT_FALSE(item->hasAction()) << "tapping it does nothing";
    }
  }
}

TEST(ClassHubBarTest, ANameThatFitsTheBarsMiddleThirdStandsAndALongerOneRuns) {
  struct Case {
    const char* what;
    platform::Json record;
    std::string text;
    // Each character takes 20 points, so the 8-character "中一班阳光实验班" gives 160 and the 11-character
    // kindergarten name gives 220.
    double width;  // 20 points a character
    bool runs;
  };
  const Case cases[] = {
      {"teacher's class", teacherRecord(), "中一班", 60, false},
      {"director's kindergarten", directorRecord(), "青禾幼儿园", 100, false},
      {"long class", withField(teacherRecord(), "class_name", "中一班阳光实验班"), "中一班阳光实验班", 160, true},
      {"long kindergarten", withField(directorRecord(), "kindergarten_name", "青禾实验幼儿园第一分园"),
       "青禾实验幼儿园第一分园", 220, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AppHarness app(AppHarnessOptions().withScreen(kSmallScreen));
    auto delegate = launchSignedIn(app, c.record);
    auto labels = marqueesOn(*delegate, c.text);
    ASSERT_EQ(labels.size(), 1u);
    auto label = labels[0];
    auto container = label->superview();
    EXPECT_EQ(container->frame(), (platform::Rect{kThird, 0, kThird, 44}));
    EXPECT_TRUE(container->clipsToBounds());
    EXPECT_EQ(label->textColor(), platform::Color::white());
    EXPECT_EQ(label->font(), platform::Font::system(20));
    EXPECT_EQ(label->textAlignment(), platform::TextAlignment::center);
    EXPECT_EQ(hubOf(*delegate)->bigView.lock(), container);
    // 60 and 100 points fit the 106.67-point third, so the label fills the container and does not
    // move; 160 and 220 do not fit.
    if (!c.runs) {
      EXPECT_EQ(label->frame(), (platform::Rect{0, 0, kThird, 44}));
      EXPECT_TRUE(label->animations().empty());
      continue;
    }
    // A running label rests at its end frame, x = -width. The animation moves it from x = kThird,
    // just right of the container, to fully past its left edge in 5 seconds, linearly, 999999
    // times.
    EXPECT_EQ(label->frame(), (platform::Rect{-c.width, 0, c.width, 44}));
    auto run = label->animationForKey("frame");
    ASSERT_TRUE(run);
    EXPECT_EQ(run->animation.from, platform::AnimationValue(platform::Rect{kThird, 0, c.width, 44}));
    EXPECT_EQ(run->animation.to, platform::AnimationValue(platform::Rect{-c.width, 0, c.width, 44}));
    EXPECT_EQ(run->animation.duration, 5);
    EXPECT_EQ(run->animation.repeatCount, 999999);
    EXPECT_EQ(run->animation.timing, platform::AnimationTiming::linear);
    EXPECT_FALSE(run->animation.autoreverses);
    EXPECT_EQ(run->animation.name, "testAnimation");
  }
}

TEST(ClassHubBarTest, OneMarqueeRunsAfterLeavingAndComingBack) {
  AppHarness app(AppHarnessOptions().withScreen(kSmallScreen));
  auto delegate = launchSignedIn(app, withField(teacherRecord(), "class_name", "中一班阳光实验班"));
  ASSERT_EQ(marqueesOn(*delegate, "中一班阳光实验班").size(), 1u);
  app.tapTab("通讯录");
  // Leaving the hub's tab removes its marquee from the bar, and coming back adds exactly one.
  EXPECT_TRUE(marqueesOn(*delegate, "中一班阳光实验班").empty()) << "it leaves with the hub";
  app.tapTab("班级");
  EXPECT_EQ(marqueesOn(*delegate, "中一班阳光实验班").size(), 1u);
  // A second creatNav while the hub shows must replace the marquee, not add another one.
  hubOf(*delegate)->creatNav();  // as a sign-in does while the hub shows
  EXPECT_EQ(marqueesOn(*delegate, "中一班阳光实验班").size(), 1u);
}

TEST(ClassHubBarTest, AnyOtherRoleHasNoMarquee) {
  AppHarness app(AppHarnessOptions().withScreen(kSmallScreen));
  auto delegate = launchSignedIn(app, withField(teacherRecord(), "roleType", "4"));
  EXPECT_TRUE(marqueesOn(*delegate, "中一班").empty());
  EXPECT_TRUE(marqueesOn(*delegate, "青禾幼儿园").empty());
  // bigView is a weak reference, and for other roles it holds no container.
  EXPECT_FALSE(hubOf(*delegate)->bigView.lock());
}

TEST(ClassHubSignInAgainTest, ASignInAfterALaunchWithoutSessionBringsTheRolesGridNameAndClass) {
  struct Case {
    const char* what;
    platform::Json record;
    std::string left;
    std::string marquee;
    bool bus;
    double noticesX;
  };
  const Case cases[] = {
      {"teacher", teacherRecord(), "林老师", "中一班", false, 106},
      {"director", directorRecord(), "陈园长", "青禾幼儿园", true, 212},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A 300 ms request timeout with a dropped reply makes the launch's sign-in fail quickly, so an
    // alert shows and no session exists.
    AppHarness app(AppHarnessOptions().withScreen(kSmallScreen).withRequestTimeout(std::chrono::milliseconds(300)));
    // The saved sign-in takes the record's phone and role, with password "123456".
    app.saveSignIns({signIn(c.record.value("phone_number", ""), "123456", c.record.value("roleType", ""))});
    app.server().reply(kSignInPath, ScriptedReply::dropped());
    auto delegate = app.launch();
    ASSERT_TRUE(app.alert());
    ASSERT_FALSE(delegate->userInfo);
    EXPECT_TRUE(app.exists(Locator::withText("校车管理"))) << "without a session the hub builds the director's grid";
    EXPECT_TRUE(app.barItems(BarSide::left).empty());

    // A success reply is scripted before the alert's button is pressed, so the retried sign-in
    // succeeds.
    app.server().reply(kSignInPath, ScriptedReply::json(signInReply(c.record)));
    app.pressAlertButton("确定");
    ASSERT_TRUE(app.runUntil([&] { return delegate->userInfo.has_value(); }));
    // The bus cell stays only for the director; the teacher's grid is rebuilt without it.
    EXPECT_EQ(app.exists(Locator::withText("校车管理")), c.bus);
    // The notices cell sits at x 106 for a teacher and at x 212 for a director, whose rebuilt grid
    // also holds the bus cell.
    EXPECT_EQ(app.find("通知")->frame().x(), c.noticesX);
    EXPECT_EQ(app.find("宝贝评价")->frame().x(), 0);
    EXPECT_EQ(app.barItems(BarSide::left), std::vector<std::string>{c.left});
    EXPECT_EQ(marqueesOn(*delegate, c.marquee).size(), 1u);
    ASSERT_TRUE(app.waitForRequests(kLabelsPath));
  }
}

}  // namespace
}  // namespace apptest
