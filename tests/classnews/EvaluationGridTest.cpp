// The student grids of "宝贝评价": the class each role sees, the name search escaped
// twice, the director's class pick, what a refusal, a lost connection or a root that
// is not a list does to the grid, overtaken loads, and a tap that opens a student.
#include <gtest/gtest.h>

#include <chrono>

#include "EvaluationKit.h"
#include "classnews/BabyAnwserViewController.h"
#include "classnews/BabyEvaluationViewController.h"
#include "ui/Palette.h"
#include "ui/SafeTransferCollectionViewCell.h"

namespace evaluationtest {
namespace {

using apptest::AppHarness;
using apptest::successReply;
using platform::ScriptedReply;
using platform::reader::Locator;
using std::chrono::milliseconds;

// The search button, found by the test id the grid defines.
const Locator kSearch = Locator::withTestId(StudentEvaluationGrid::kSearchTestId);

TEST(EvaluationGrid, TheTeacherSeesTheOwnClassAsAGridOfNamesWithTheTabBarHidden) {
  // A 320-point-wide screen, so the cell side below can be computed from it.
  AppHarness app(apptest::AppHarnessOptions().withScreen({320, 568}));
  auto grid = openGrid(app);
  ASSERT_TRUE(std::dynamic_pointer_cast<BabyEvaluationViewController>(grid));
  EXPECT_EQ(app.title(), "宝贝评价");
  EXPECT_TRUE(grid->tabBarController()->tabBar()->isHidden());
  // A teacher's load names the own class 302 and an empty name.
  EXPECT_EQ(sentTo(app, kStudentsPath, 0),
            (std::map<std::string, std::string>{{"class_id", "302"}, {"student_name", ""}}));
  EXPECT_EQ(gridNames(*grid), (std::vector<std::string>{"黄俊熙", "吴可馨", "周子墨"}));

  // Every student in the same look, whatever the status; three square cells a row.
  auto cell = std::dynamic_pointer_cast<SafeTransferCollectionViewCell>(grid->myCollectionV->cellForItem({0, 2}));
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->label->textColor(), platform::Color::rgb(64, 147, 211));
  EXPECT_EQ(cell->Image->image()->name, "quan2");
  // A third of the width less 0.1, about 106.57, so three cells fit in a row.
  const double side = 320.0 / 3 - 0.1;
  EXPECT_NEAR(cell->frame().width(), side, 1e-9);
  EXPECT_NEAR(cell->frame().height(), side, 1e-9);
  EXPECT_EQ(grid->myCollectionV->frame().y(), 65);
  EXPECT_EQ(app.findAs<platform::TextField>(Locator::withPlaceholder("请输入姓名"))->frame(),
            (platform::Rect{10, 15, 200, 30}));

  // Back returns to the class hub.
  app.tapLeftBarItem();
  app.settle();
  EXPECT_TRUE(apptest::showsClassHub(app));
}

TEST(EvaluationGrid, ASearchSendsTheTypedNameEscapedTwiceAndShowsWhatTheServerFound) {
  struct Case {
    const char* typed;
    const char* rawName;  // as it stands in the query
    platform::Json found;
  };
  const Case cases[] = {
      {"子墨", "%25E5%25AD%2590%25E5%25A2%25A8", students({{"50203", "周子墨"}})},
      {"zm", "zm", students({{"50203", "周子墨"}})},
      {"王 小", "%25E7%258E%258B%2520%25E5%25B0%258F", students({})},
  };
  AppHarness app;
  auto grid = openGrid(app);
  // Counts the grid's opening load, so each search waits for one request more.
  std::size_t sent = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // The reply is held 100ms so the loading HUD can be checked before it comes.
    app.server().reply(kStudentsPath, ScriptedReply::json(successReply(c.found)).after(milliseconds(100)));
    app.type("请输入姓名", c.typed);
    app.tap(kSearch);
    ASSERT_TRUE(app.hud());
    EXPECT_EQ(app.hud()->text, "正在查询...");
    ASSERT_TRUE(app.waitForRequests(kStudentsPath, ++sent));
    ASSERT_TRUE(app.runUntil([&] { return !app.hud(); }));
    app.settle();
    const auto request = app.server().requestsTo(kStudentsPath).back();
    // Compares the raw query, because sentTo decodes only once and would hide the second escape.
    EXPECT_EQ(request.rawQuery, std::string("class_id=302&student_name=") + c.rawName);
    std::vector<std::string> expected;
    // The expected grid is the server's rows in order; an empty result empties the grid.
    for (const auto& row : c.found) expected.push_back(row["student_name"]);
    EXPECT_EQ(gridNames(*grid), expected);
  }
}

TEST(EvaluationGrid, TheDirectorPicksAClassAndTheTypedNameStillApplies) {
  AppHarness app;
  Opening opening;
  opening.record = apptest::directorRecord();
  auto grid = openGrid(app, opening);
  auto director = std::dynamic_pointer_cast<BabyAnwserViewController>(grid);
  ASSERT_TRUE(director);
  EXPECT_EQ(director->pushView->labelArray[0]->text(), "小一班");
  // The director's first load names the first sample class, 301.
  EXPECT_EQ(sentTo(app, kStudentsPath, 0),
            (std::map<std::string, std::string>{{"class_id", "301"}, {"student_name", ""}}));
  // The field sits lower than the teacher's at 15, below the director's class bar.
  EXPECT_EQ(app.findAs<platform::TextField>(Locator::withPlaceholder("请输入姓名"))->frame().y(), 54);

  // Typed but not searched; the class pick below sends it anyway.
  app.type("请输入姓名", "可");
  app.server().reply(kStudentsPath, ScriptedReply::json(successReply(students({{"50305", "高可欣"}}))));
  app.tap("小一班");
  EXPECT_EQ(app.rows(), (std::vector<std::string>{"小一班", "中一班", "大一班"}));
  app.selectRow("大一班");
  ASSERT_TRUE(app.waitForRequests(kStudentsPath, 2));
  ASSERT_TRUE(app.runUntil([&] { return !app.hud(); }));
  app.settle();
  EXPECT_EQ(sentTo(app, kStudentsPath, 1),
            (std::map<std::string, std::string>{{"class_id", "303"}, {"student_name", "%E5%8F%AF"}}));
  EXPECT_EQ(director->pushView->labelArray[0]->text(), "大一班");
  EXPECT_EQ(gridNames(*grid), (std::vector<std::string>{"高可欣"}));

  // The search stays in the picked class.
  app.tap(kSearch);
  ASSERT_TRUE(app.waitForRequests(kStudentsPath, 3));
  // A later search keeps the picked class 303, not the first class.
  EXPECT_EQ(sentTo(app, kStudentsPath, 2).at("class_id"), "303");
  ASSERT_TRUE(app.runUntil([&] { return !app.hud(); }));
}

TEST(EvaluationGrid, ADirectorWithoutClassesAsksWithoutAClassAndGetsAnEmptyList) {
  AppHarness app;
  Opening opening;
  opening.record = apptest::directorRecord();
  // No classes, so the director's load sends only student_name.
  opening.classRows = platform::Json::array();
  auto grid = openGrid(app, opening);
  EXPECT_EQ(sentTo(app, kStudentsPath, 0), (std::map<std::string, std::string>{{"student_name", ""}}));
  app.tap("班级");
  EXPECT_TRUE(app.rows().empty());
  // The empty class list leaves the grid on top.
  EXPECT_EQ(app.topScreen(), grid);
}

TEST(EvaluationGrid, ARefusalOrALostConnectionKeepsTheGridAndARootThatIsNoListEmptiesIt) {
  struct Case {
    const char* what;
    ScriptedReply reply;
    const char* toast;  // none: no toast
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {"refused", ScriptedReply::json(apptest::failureReply("班级不存在")), "班级不存在", {"黄俊熙", "吴可馨", "周子墨"}},
      {"cut off", ScriptedReply::dropped(), "连接超时,请稍后再试", {"黄俊熙", "吴可馨", "周子墨"}},
      {"root of text", ScriptedReply::json(successReply("")), nullptr, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AppHarness app;
    auto grid = openGrid(app);
    app.server().reply(kStudentsPath, c.reply);
    app.type("请输入姓名", "周");
    app.tap(kSearch);
    ASSERT_TRUE(app.waitForRequests(kStudentsPath, 2));
    if (c.toast) {
      // Waits for the toast itself, since the HUD passes through its loading look first.
      ASSERT_TRUE(app.runUntil([&] { return app.hud() && app.hud()->mode == platform::HUDMode::text; }));
      EXPECT_EQ(app.hud()->text, c.toast);
      // The toast hangs on the grid's own view.
      EXPECT_EQ(app.app().hud->superview(), grid->view());
      // Lets the toast time out before the grid is read.
      app.advance(1000);
    } else {
      ASSERT_TRUE(app.runUntil([&] { return !app.hud(); }));
    }
    app.settle();
    EXPECT_EQ(gridNames(*grid), c.names);
    EXPECT_EQ(app.topScreen(), grid);
  }
}

// The older load's reply comes last and is dropped: the grid shows the newest load.
// The loading look takes every tap while a load is on its way, so the newer load is
// the screen's own search action.
TEST(EvaluationGrid, AnOvertakenSearchOrClassPickHasItsReplyDropped) {
  struct Case {
    const char* what;
    platform::Json record;
    std::function<void(AppHarness&)> firstLoad;
  };
  const Case cases[] = {
      {"search", apptest::teacherRecord(), [](AppHarness& app) { app.tap(kSearch); }},
      {"class pick", apptest::directorRecord(),
       [](AppHarness& app) {
         app.tap("小一班");
         app.selectRow("中一班");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AppHarness app;
    Opening opening;
    opening.record = c.record;
    auto grid = openGrid(app, opening);
    // The first load gets the older list, held 300ms; the second gets the newer list at once.
    app.server().replies(kStudentsPath,
                         {ScriptedReply::json(successReply(students({{"1", "旧名单"}}))).after(milliseconds(300)),
                          ScriptedReply::json(successReply(students({{"2", "新名单"}})))});
    c.firstLoad(app);
    ASSERT_TRUE(app.waitForRequests(kStudentsPath, 2));
    // Starts the newer load through the grid's own action, since taps on the screen would meet the
    // loading HUD.
    grid->cilck();
    ASSERT_TRUE(app.runUntil([&] { return gridNames(*grid) == std::vector<std::string>{"新名单"}; }));
    // Gives the held older reply time to arrive and checks that the grid never leaves 新名单;
    // runUntil returning false means the condition never came true.
    EXPECT_FALSE(app.runUntil([&] { return gridNames(*grid) != std::vector<std::string>{"新名单"}; }, 700));
    EXPECT_FALSE(app.hud());
  }
}

TEST(EvaluationGrid, ATapOnAStudentOpensTheEvaluationOfThatStudent) {
  AppHarness app;
  Opening opening;
  // The second student has an empty id, to check what the read sends for it.
  opening.studentRows = students({{"50201", "黄俊熙"}, {"", "无编号"}});
  for (const auto& [name, id] : std::vector<std::pair<std::string, std::string>>{{"黄俊熙", "50201"}, {"无编号", ""}}) {
    SCOPED_TRACE(name);
    // The grid opens only on the first pass, while no student request has been sent; the second
    // pass starts back on the grid.
    if (app.countOf(kStudentsPath) == 0) openGrid(app, opening);
    // Each pass scripts its own read reply, an empty list.
    app.server().reply(kReadPath, ScriptedReply::json(successReply(platform::Json::array())));
    // Earlier reads are counted so that sentTo picks this pass's request.
    const std::size_t before = app.countOf(kReadPath);
    app.tap(name);
    auto detail = topAs<DetailViewController>(app);
    EXPECT_EQ(app.title(), "评价");
    ASSERT_TRUE(app.waitForRequests(kReadPath, before + 1));
    // The read carries the id exactly as listed, the empty one included.
    EXPECT_EQ(sentTo(app, kReadPath, before), (std::map<std::string, std::string>{{"student_id", id}}));
    // The detail has loaded once its tags are set.
    ASSERT_TRUE(app.runUntil([&] { return detail->tags != nullptr; }));
    app.tapLeftBarItem();
    app.settle();
    EXPECT_EQ(app.countOf(kStudentsPath), 1u);  // coming back does not reload
  }
}

}  // namespace
}  // namespace evaluationtest
