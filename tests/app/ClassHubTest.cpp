// The class hub's grid by role, its advert banner and its unread-notice badge, on a
// 320 x 568 screen; the badge across a sign-out on the default one.
#include <gtest/gtest.h>

#include <algorithm>

#include "LaunchRoads.h"
#include "media/ImageLoader.h"
#include "shell/ClassViewController.h"
#include "shell/TabBarController.h"
#include "model/NewCount.h"
#include "model/TRParser.h"
#include "net/TRWeb.h"
#include "ui/FreeButton.h"

namespace apptest {
namespace {

using platform::Color;
using platform::ScriptedReply;
using platform::reader::Locator;

// Path of the hub's advert load; tests script its reply and read its requests by this key.
const std::string kAdvertsPath = "/Face_getAdverts.do";
// Path of the unread-notice count request, scripted per case in the badge tests.
const std::string kUnreadPath = "/Notify_getNoReadNoticeList.do";
const platform::Size kSmallScreen{320, 568};
// Three columns across the 320-point width, so each cell is about 106.67 points wide.
constexpr double kCellWidth = 320.0 / 3;
// The grid's height is 568 - 142 - 64 - 49 - 20 = 293, split into three rows of about 97.67 each;
// 293 is the grid height checked below, and 142 matches the banner height.
constexpr double kCellHeight = (568 - 142 - 64 - 49 - 20) / 3.0;

// Builds a success body with one row per count, each under the key sumcolumn and in the order
// given; the badge tests rely on that order because the last row decides the count.
std::string unreadReply(const std::vector<std::string>& counts) {
  platform::Json rows = platform::Json::array();
  for (const auto& count : counts) rows.push_back({{"sumcolumn", count}});
  return successReply(rows);
}

// Finds the hub as the bottom screen of the first tab's navigation stack; the cast yields null if
// that screen is not a ClassViewController.
std::shared_ptr<ClassViewController> hubOf(const AppDelegate& delegate) {
  return std::dynamic_pointer_cast<ClassViewController>(TabBarController::of(delegate)->nav1->viewControllers().front());
}

// The shared counter lives as long as the process; each launch starts it unset.
void freshCounter() { NewCount::share() = NewCount{}; }

// One expected grid button: its title, its tag (also its index into the image names) and its
// top-left corner on the small screen.
struct Place {
  std::string title;
  int tag;
  double x;
  double y;
};

TEST(ClassHubGridTest, EachRoleGetsItsButtonsAtTheGridsPositions) {
  // The seven buttons shared by the teacher, the director and role 4, tags 0 to 6 in reading
  // order, three to a row.
  const std::vector<Place> shared = {{"学生考勤", 0, 0, 0},  {"宝贝定位", 1, 106, 0}, {"校园活动", 2, 212, 0},
                                     {"班级相册", 3, 0, 97}, {"宝贝食谱", 4, 106, 97}, {"云课堂", 5, 212, 97},
                                     {"宝贝评价", 6, 0, 194}};
  // Image names indexed by tag, so tag 7 is the bus button's image and tag 8 the notices button's.
  const std::vector<std::string> images = {"jisong", "dingwei", "huodong", "xiangce", "caipu",
                                           "ketang", "pingjia", "xiaocheguanli", "letter"};
  // One role: its signed-in record, the buttons that follow the shared seven, and whether the bus
  // button exists anywhere in the app.
  struct Case {
    const char* what;
    platform::Json record;
    std::vector<Place> rest;
    bool bus;
  };
  // A director record with its role type changed to 4; this role gets the same layout as the
  // director.
  platform::Json otherRole = directorRecord();
  otherRole["roleType"] = "4";
  // The teacher's notices button takes the eighth cell; the other two roles put the bus button
  // there and move notices to the ninth.
  const Case cases[] = {
      {"teacher", teacherRecord(), {{"通知", 8, 106, 194}}, false},
      {"director", directorRecord(), {{"校车管理", 7, 106, 194}, {"通知", 8, 212, 194}}, true},
      {"any other role", otherRole, {{"校车管理", 7, 106, 194}, {"通知", 8, 212, 194}}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each role gets its own harness and launch; the expected frames hold only for the 320 x 568
    // screen.
    AppHarness app(AppHarnessOptions().withScreen(kSmallScreen));
    launchSignedIn(app, c.record);
    std::vector<Place> places = shared;
    places.insert(places.end(), c.rest.begin(), c.rest.end());
    std::shared_ptr<platform::View> grid;
    for (const auto& place : places) {
      SCOPED_TRACE(place.title);
      auto button = app.findAs<FreeButton>(Locator::withText(place.title));
      EXPECT_EQ(button->frame(), (platform::Rect{place.x, place.y, kCellWidth, kCellHeight}));
      EXPECT_EQ(button->tag(), place.tag);
      // Stops this button's checks if it has no image, before the name is read from it.
      ASSERT_TRUE(button->currentImage());
      EXPECT_EQ(button->currentImage()->name, images[static_cast<std::size_t>(place.tag)]);
      EXPECT_EQ(button->currentTitleColor(), Color::lightGray());
      EXPECT_EQ(button->titleLabel()->font(), platform::Font::system(16));
      // Keeps the last button's parent; the count check below then shows that this one view holds
      // exactly the role's buttons, 8 for the teacher and 9 for the other two roles.
      grid = button->superview();
    }
    ASSERT_TRUE(grid);
    // The grid starts right under the 142-point banner and is 293 points high, three rows of
    // kCellHeight.
    EXPECT_EQ(grid->frame(), (platform::Rect{0, 142, 320, 293}));
    EXPECT_EQ(grid->subviews().size(), places.size());
    // Searched across the whole app, not only the grid, so the teacher has no bus button anywhere.
    EXPECT_EQ(app.exists(Locator::withText("校车管理")), c.bus);
  }
}

// The role is read at tap time; each screen hides the tab bar while it is pushed.
TEST(ClassHubGridTest, GridButtonsOpenTheScreenOfTheRole) {
  struct Case {
    const char* role;
    platform::Json record;
    const char* title;
    const char* screen;
  };
  // Recipes and activities open the same screen for both roles; the cloud classroom and the album
  // open a different screen per role.
  const Case cases[] = {
      {"teacher", teacherRecord(), "宝贝食谱", "RecipesInformationViewController"},
      {"director", directorRecord(), "宝贝食谱", "RecipesInformationViewController"},
      {"teacher", teacherRecord(), "云课堂", "BabycourseViewController"},
      {"director", directorRecord(), "云课堂", "babyCourcuesViewController"},
      {"teacher", teacherRecord(), "校园活动", "ActivityViewController"},
      {"director", directorRecord(), "校园活动", "ActivityViewController"},
      {"teacher", teacherRecord(), "班级相册", "AlbumReleaseViewController"},
      {"director", directorRecord(), "班级相册", "TeaPushlingViewController"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.role) + " " + c.title);
    AppHarness app(AppHarnessOptions().withScreen(kSmallScreen));
    // Each of the four list paths gets an empty success reply, so whichever screen is pushed has
    // its load answered.
    for (const char* path : {"/Recipe_getRecipeList.do", "/Course_getCourseList.do", "/Home_getActivityList.do",
                             "/Home_getAlbumList.do"}) {
      app.server().reply(path, ScriptedReply::json(successReply(platform::Json::array())));
    }
    auto delegate = launchSignedIn(app, c.record);
    app.tap(c.title);
    auto stack = TabBarController::of(*delegate)->nav1;
    // Two screens: the hub and the one just pushed.
    ASSERT_EQ(stack->viewControllers().size(), 2u);
    EXPECT_EQ(app.topScreen()->className(), c.screen);
    EXPECT_TRUE(app.topScreen()->hidesBottomBarWhenPushed());
    EXPECT_TRUE(delegate->myTabar->tabBar()->isHidden());
    // Waits for the pushed screen's loading HUD to clear before going back.
    ASSERT_TRUE(app.runUntil([&] { return !app.hud(); }));
    // Going back pops to the hub and brings the tab bar back into view.
    app.tapLeftBarItem();
    EXPECT_TRUE(showsClassHub(app));
    EXPECT_FALSE(delegate->myTabar->tabBar()->isHidden());
  }
}

TEST(ClassHubBannerTest, TheAdvertsFillTheBannerAndTurnEveryThreeSeconds) {
  AppHarness app(AppHarnessOptions().withScreen(kSmallScreen));
  // Three adverts with relative image paths; the hub turns each into an address under the server's
  // base URL.
  app.server().reply(kAdvertsPath,
                     ScriptedReply::json(successReply(platform::Json::parse(
                         R"([{"advert_id": "1", "advert_image": "upload/advert/a.jpg"},
                             {"advert_id": "2", "advert_image": "upload/advert/b.jpg"},
                             {"advert_id": "3", "advert_image": "upload/advert/c.jpg"}])"))));
  auto delegate = launchSignedIn(app, teacherRecord());
  auto banner = hubOf(*delegate)->cycleSV.lock();
  ASSERT_TRUE(banner);
  // The adverts arrive after launch, so the test waits until the banner holds all three pages.
  ASSERT_TRUE(app.runUntil([&] { return banner->numberOfPages() == 3; }));

  const std::string base = app.server().baseURL();
  const std::vector<std::string> addresses = {base + "upload/advert/a.jpg", base + "upload/advert/b.jpg",
                                              base + "upload/advert/c.jpg"};
  // Each path is appended to the base URL as it stands, in the reply's order.
  EXPECT_EQ(banner->imageURLs(), addresses);
  EXPECT_EQ(banner->frame(), (platform::Rect{0, 0, 320, 142}));
  EXPECT_EQ(banner->placeholderImage(), platform::Image::named("banner"));
  EXPECT_EQ(banner->currentPageDotColor(), Color::rgb(240, 133, 25));
  EXPECT_EQ(banner->pageDotColor(), Color::white());
  // The advert request carries an empty query.
  EXPECT_EQ(app.server().requestsTo(kAdvertsPath)[0].rawQuery, "");

  // The timer turns one page per 3000 ms: still page 0 at 2999, page 1 at 3000, page 2 at 6000,
  // and back to page 0 at 9000 after the last page.
  EXPECT_EQ(banner->currentPage(), 0u);
  app.advance(2999);
  EXPECT_EQ(banner->currentPage(), 0u);
  app.advance(1);
  EXPECT_EQ(banner->currentPage(), 1u);
  app.advance(3000);
  EXPECT_EQ(banner->currentPage(), 2u);
  app.advance(3000);
  EXPECT_EQ(banner->currentPage(), 0u);
  app.advance(300);  // the last slide ends
}

// The table holds one load's adverts: a reply with rows puts them in place of the rows
// of earlier loads, a reply without rows leaves those rows as they were.
TEST(ClassHubBannerTest, AReplyWithAdvertsReplacesTheStoredOnesAndOneWithoutLeavesThem) {
  // One advert reply: the banner addresses it should produce and the image addresses the store
  // should hold afterwards.
  struct Case {
    const char* what;
    const char* rows;
    std::vector<std::string> banner;  // after the base URL
    std::vector<std::string> stored;  // likewise; a leading "http" is whole
  };
  // With rows, the two earlier rows are replaced, not added to; with none, the banner stays empty
  // and the earlier rows stay.
  const Case cases[] = {
      {"two adverts", R"([{"advert_image": "upload/advert/a.jpg"}, {"advert_image": "upload/advert/b.jpg"}])",
       {"upload/advert/a.jpg", "upload/advert/b.jpg"},
       {"upload/advert/a.jpg", "upload/advert/b.jpg"}},
      {"no adverts", "[]", {}, {"http://earlier.example/old.jpg", "http://earlier.example/older.jpg"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AppHarness app(AppHarnessOptions().withScreen(kSmallScreen));
    {
      // Seeds the store with two earlier adverts holding whole http addresses; the scope ends this
      // store before the launch.
      model::Store store(app.documentsPath());
      std::vector<TRParser> earlier{{"http://earlier.example/old.jpg"}, {"http://earlier.example/older.jpg"}};
      ASSERT_TRUE(store.saveMany(earlier));
    }
    app.server().reply(kAdvertsPath, ScriptedReply::json(successReply(platform::Json::parse(c.rows))));
    auto delegate = launchSignedIn(app, teacherRecord());
    // Waits until no reply is pending, so the advert reply has been handled before anything is
    // read.
    ASSERT_TRUE(app.runUntil([] { return TRWeb::share().repliesAwaited() == 0; }));
    // Turns an expected path into a whole address, keeping anything that starts with http as it
    // is, like the seeded rows.
    const auto whole = [&](const std::string& address) {
      return address.starts_with("http") ? address : app.server().baseURL() + address;
    };
    std::vector<std::string> banner;
    for (const auto& address : c.banner) banner.push_back(whole(address));
    EXPECT_EQ(hubOf(*delegate)->cycleSV.lock()->imageURLs(), banner);
    std::vector<std::string> stored;
    for (const auto& address : c.stored) stored.push_back(whole(address));
    std::vector<std::string> rows;
    // A row without an image reads as an empty string, so it still counts in the comparison.
    for (const auto& row : delegate->store().findAll<TRParser>()) rows.push_back(row.advert_image.value_or(""));
    EXPECT_EQ(rows, stored);
  }
}

TEST(ClassHubBannerTest, FortyAdvertsFetchTheirPicturesAsTheirPagesComeNear) {
  AppHarness app(AppHarnessOptions().withScreen(kSmallScreen));
  platform::Json rows = platform::Json::array();
  // Forty adverts with paths 0.jpg to 39.jpg.
  for (int i = 0; i < 40; ++i) rows.push_back({{"advert_image", "upload/advert/" + std::to_string(i) + ".jpg"}});
  app.server().reply(kAdvertsPath, ScriptedReply::json(successReply(rows)));
  auto delegate = launchSignedIn(app, teacherRecord());
  auto banner = hubOf(*delegate)->cycleSV.lock();
  ASSERT_TRUE(app.runUntil([&] { return banner->numberOfPages() == 40; }));
  // Waits for the image loader to go idle, then lists the advert pictures asked of the server,
  // sorted so the order of the fetches does not matter.
  const auto fetched = [&] {
    EXPECT_TRUE(app.runUntil([] { return platform::ImageLoader::current()->isIdle(); }));
    std::vector<std::string> paths;
    for (const auto& request : app.server().requests()) {
      if (request.path.starts_with("/upload/advert/")) paths.push_back(request.path);
    }
    std::sort(paths.begin(), paths.end());
    return paths;
  };
  // At rest only page 0 and the next page, 1, have their pictures fetched.
  EXPECT_EQ(fetched(), (std::vector<std::string>{"/upload/advert/0.jpg", "/upload/advert/1.jpg"}));
  app.advance(3000);
  // One turn later page 2, the new next page, is fetched as well; the other 37 are still not.
  EXPECT_EQ(fetched(), (std::vector<std::string>{"/upload/advert/0.jpg", "/upload/advert/1.jpg",
                                                 "/upload/advert/2.jpg"}));
  // All forty rows are stored even though only three pictures were fetched.
  EXPECT_EQ(delegate->store().findAll<TRParser>().size(), 40u);
  app.advance(300);  // the slide ends
}

TEST(ClassHubBannerTest, ARefusalShowsItsMessageAndLeavesThePlaceholder) {
  AppHarness app(AppHarnessOptions().withScreen(kSmallScreen));
  // The refusal's message becomes the toast text.
  app.server().reply(kAdvertsPath, ScriptedReply::json(failureReply("广告暂不可用")));
  auto delegate = launchSignedIn(app, teacherRecord());
  auto banner = hubOf(*delegate)->cycleSV.lock();
  ASSERT_TRUE(app.runUntil([&] { return app.hud().has_value(); }));
  EXPECT_EQ(app.hud()->text, "广告暂不可用");
  EXPECT_TRUE(banner->imageURLs().empty());
  // With no adverts the banner keeps a single picture view showing the placeholder image.
  ASSERT_EQ(banner->pictureViews().size(), 1u);
  EXPECT_EQ(banner->pictureViews()[0]->image(), platform::Image::named("banner"));
  // The toast is gone 1000 ms later.
  app.advance(1000);
  EXPECT_FALSE(app.hud());
}

TEST(ClassHubBannerTest, TheBannerRestsWhileTheHubIsAwayAndMovesOnAtOnceWhenItIsBack) {
  AppHarness app(AppHarnessOptions().withScreen(kSmallScreen));
  app.server().reply(kAdvertsPath, ScriptedReply::json(successReply(platform::Json::parse(
                                       R"([{"advert_image": "a.jpg"}, {"advert_image": "b.jpg"},
                                           {"advert_image": "c.jpg"}])"))));
  auto delegate = launchSignedIn(app, teacherRecord());
  auto banner = hubOf(*delegate)->cycleSV.lock();
  ASSERT_TRUE(app.runUntil([&] { return banner->numberOfPages() == 3; }));

  // Leaving the hub parks the timer at the distant future, so 9000 ms, three turns' worth, pass
  // without a page change.
  app.tapTab("通讯录");
  EXPECT_EQ(banner->timer()->fireDate(), platform::Timer::kDistantFuture);
  app.advance(9000);
  EXPECT_EQ(banner->currentPage(), 0u);
  // Coming back fires the timer at once, moving to page 1, and the 3000 ms cadence restarts from
  // there: page 2 comes at 3000, not at 2999.
  app.tapTab("班级");
  EXPECT_EQ(banner->currentPage(), 1u) << "resuming fires at once";
  app.advance(2999);
  EXPECT_EQ(banner->currentPage(), 1u);
  app.advance(1);
  EXPECT_EQ(banner->currentPage(), 2u);
  app.advance(300);
}

TEST(ClassHubBadgeTest, TheNoticesBadgeShowsACountAboveZeroAndHidesOtherwise) {
  struct Case {
    const char* what;
    std::string reply;
    std::string counter;
    std::optional<std::string> badge;
  };
  // The counter keeps the raw string of the last row, and the badge shows only when that string
  // reads as a number above zero; abc reads as 0 while the counter still holds abc, and no rows
  // set the counter to 0.
  const Case cases[] = {
      {"three", unreadReply({"3"}), "3", "3"},
      {"zero", unreadReply({"0"}), "0", std::nullopt},
      {"negative", unreadReply({"-2"}), "-2", std::nullopt},
      {"not a number reads as 0", unreadReply({"abc"}), "abc", std::nullopt},
      {"no rows", successReply(platform::Json::array()), "0", std::nullopt},
      {"the last row wins", unreadReply({"7", "2"}), "2", "2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Resets the process-wide counter so that one case's count cannot leak into the next.
    freshCounter();
    AppHarness app(AppHarnessOptions().withScreen(kSmallScreen));
    app.server().reply(kUnreadPath, ScriptedReply::json(c.reply));
    auto delegate = launchSignedIn(app, teacherRecord());
    auto badge = hubOf(*delegate)->labelCount.lock();
    ASSERT_TRUE(badge);
    // Waits on the counter rather than the badge, since in four of the six cases the badge is
    // hidden both before and after the reply.
    ASSERT_TRUE(app.runUntil([&] { return NewCount::share().sumcolumn == c.counter; }));
    EXPECT_EQ(badge->isHidden(), !c.badge.has_value());
    if (c.badge) {
      EXPECT_EQ(badge->text(), *c.badge);
    }
    // The unread request carries an empty query.
    EXPECT_EQ(app.server().requestsTo(kUnreadPath)[0].rawQuery, "");
  }
}

TEST(ClassHubBadgeTest, TheBadgeIsASmallRedDiscAtTheNoticesButtonsTopRight) {
  freshCounter();
  AppHarness app(AppHarnessOptions().withScreen(kSmallScreen));
  app.server().reply(kUnreadPath, ScriptedReply::json(unreadReply({"12"})));
  auto delegate = launchSignedIn(app, teacherRecord());
  auto badge = hubOf(*delegate)->labelCount.lock();
  // The badge starts hidden and appears once the count 12 arrives.
  ASSERT_TRUE(app.runUntil([&] { return !badge->isHidden(); }));
  // The badge sits inside the notices button itself.
  EXPECT_EQ(badge->superview(), app.find("通知"));
  // A 15 by 15 square at y 10, with its left edge at 106.67 - 30 = 76.67.
  EXPECT_EQ(badge->frame(), (platform::Rect{kCellWidth - 30, 10, 15, 15}));
  EXPECT_EQ(badge->text(), "12");
  EXPECT_EQ(badge->textColor(), Color::white());
  EXPECT_EQ(badge->backgroundColor(), Color::redColor());
  EXPECT_EQ(badge->font(), platform::Font::system(11));
  EXPECT_EQ(badge->textAlignment(), platform::TextAlignment::center);
  // 7.5 is half the 15-point side, which, together with clipping, makes the red square a disc.
  EXPECT_EQ(badge->cornerRadius(), 7.5);
  EXPECT_TRUE(badge->clipsToBounds());
}

TEST(ClassHubBadgeTest, EachAppearanceShowsTheCounterAtOnceThenTheServersCount) {
  freshCounter();
  AppHarness app(AppHarnessOptions().withScreen(kSmallScreen));
  // Delayed 500 ms, so the badge can be checked before the count arrives.
  app.server().reply(kUnreadPath, ScriptedReply::json(unreadReply({"3"})).after(std::chrono::milliseconds(500)));
  auto delegate = launchSignedIn(app, teacherRecord());
  auto badge = hubOf(*delegate)->labelCount.lock();
  EXPECT_TRUE(badge->isHidden()) << "an unset counter reads as 0";
  ASSERT_TRUE(app.runUntil([&] { return !badge->isHidden(); }));
  EXPECT_EQ(badge->text(), "3");

  // The counter changes while the hub is away; on return, the badge first shows the counter and
  // only then the server's count.
  app.tapTab("通讯录");
  NewCount::share().sumcolumn = "2";  // as the inbox leaves it after a notice is read
  // A new reply with a different count, again delayed, for the second appearance.
  app.server().reply(kUnreadPath, ScriptedReply::json(unreadReply({"5"})).after(std::chrono::milliseconds(500)));
  app.tapTab("班级");
  EXPECT_EQ(badge->text(), "2") << "the counter shows before the reply";
  ASSERT_TRUE(app.runUntil([&] { return badge->text() == "5"; }));
  // One unread request per appearance of the hub: the launch and the return.
  EXPECT_EQ(app.countOf(kUnreadPath), 2u);
}

// The counter lives as long as the process, but a count is one account's: after a
// sign-out the next account's hub shows no badge until its own count comes, whether the
// last account's count came before the sign-out or lands after it.
TEST(ClassHubBadgeTest, TheNextAccountSignedInSeesNoBadgeOfTheLastOnesCount) {
  struct Case {
    const char* what;
    // How long the teacher's unread reply is held back; 0 lets it land before the sign-out.
    int teachersCountAfterMs;
  };
  const Case cases[] = {
      {"the teacher's count came before the sign-out", 0},
      {"the teacher's count lands once the director's hub shows", 3000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    freshCounter();
    AppHarness app;  // the sign-out row shows without scrolling
    app.server().reply(kUnreadPath,
                       ScriptedReply::json(unreadReply({"2"})).after(std::chrono::milliseconds(c.teachersCountAfterMs)));
    auto delegate = launchSignedIn(app, teacherRecord());
    // Kept to tell the teacher's shell from the new one the director's sign-in builds.
    auto teachersShell = delegate->myTabar;
    // With no delay, the teacher's badge must really have shown 2 before the sign-out, or the
    // later hidden check would prove nothing.
    if (c.teachersCountAfterMs == 0) {
      auto teachersBadge = hubOf(*delegate)->labelCount.lock();
      ASSERT_TRUE(app.runUntil([&] { return !teachersBadge->isHidden(); }));
      ASSERT_EQ(teachersBadge->text(), "2");
    }

    app.tapTab("我的");
    app.selectRow("退出登录");
    ASSERT_TRUE(app.runUntil([&] { return showsSignInScreen(app); }));
    app.advance(1000);  // the "退出成功" toast
    // Scripted after the sign-out, so the next sign-in is answered with the director's record.
    app.server().reply(kSignInPath, ScriptedReply::json(signInReply(directorRecord())));
    // Long beside the sign-in's own steps: the hub shows well before its count comes.
    app.server().reply(kUnreadPath, ScriptedReply::json(unreadReply({"4"})).after(std::chrono::milliseconds(5000)));
    // Taps the 园长 choice on the sign-in screen, then fills in the phone number and password and
    // signs in.
    app.tap("园长");
    app.type("请输入手机号", "13800000002");
    app.type("请输入密码", "123456");
    app.tap("登录");
    // Waits up to 4000 ms for a shell other than the teacher's that shows the hub; on failure the
    // screen text is printed.
    ASSERT_TRUE(app.runUntil([&] { return delegate->myTabar != teachersShell && showsClassHub(app); }, 4000))
        << app.screenText();
    auto badge = hubOf(*delegate)->labelCount.lock();
    ASSERT_TRUE(badge);
    // Past the teacher's late count, well before the director's; the hub shows the
    // counter again as it comes back into sight.
    app.advance(c.teachersCountAfterMs);
    app.tapTab("通讯录");
    app.tapTab("班级");
    // Hidden in both cases: the teacher's 2 must not show, whether it came before the sign-out or
    // has just landed.
    EXPECT_TRUE(badge->isHidden()) << "the teacher's count shows on the director's hub: " << badge->text();
    // Allows up to 6000 ms for the director's count of 4, which is held back 5000 ms.
    ASSERT_TRUE(app.runUntil([&] { return !badge->isHidden(); }, 6000));
    EXPECT_EQ(badge->text(), "4");
  }
}

}  // namespace
}  // namespace apptest
