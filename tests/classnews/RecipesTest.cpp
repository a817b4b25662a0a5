// "菜谱信息": the first load without a date, a confirmed date, rows that grow with their
// texts, refusals and lost connections that keep the list, empty replies and a reply
// overtaken by a newer date.
#include <gtest/gtest.h>

#include <chrono>

#include "DayPlansKit.h"
#include "classnews/BabyLists.h"
#include "classnews/RecipesInformationViewController.h"
#include "controllers/TabBarController.h"
#include "views/TableView.h"

namespace daysplantest {
namespace {

using apptest::AppHarness;
using platform::ScriptedReply;
using namespace std::chrono_literals;

// This builds the text app.rows() is expected to report for one day. It holds the date and then
// five entries, each the date followed by a meal label, joined with " | "; for example "2027-01-04
// | 2027-01-04 早饭 | ... | 2027-01-04 晚餐建议".
std::string shownDay(const std::string& date) {
  return date + " | " + date + " 早饭 | " + date + " 点心 | " + date + " 午饭 | " + date + " 午点 | " + date +
         " 晚餐建议";
}

// This signs in as a teacher and opens the recipes with two scripted days, then waits for the
// first reply. Later tests use these two rows as the list to compare against, and count their next
// request as the second.
std::shared_ptr<RecipesInformationViewController> openRecipes(AppHarness& app) {
  launchAs(app, apptest::teacherRecord());
  app.server().reply(kRecipesPath, rowsReply({recipeDay("2027-01-04"), recipeDay("2027-01-05")}));
  auto screen = openFromHub<RecipesInformationViewController>(app, "宝贝食谱");
  waitForReply(app, kRecipesPath);
  return screen;
}

// The screen holds its table weakly, so lock() gives a shared pointer, or null once the table is
// gone.
std::shared_ptr<platform::TableView> tableOf(RecipesInformationViewController& screen) { return screen.tableView.lock(); }

// The reply is held back 150 ms so the loading HUD and its text can be checked before it arrives.
// The first load sends only kindergarten_id with no recipe_date. Each day is its own section with
// a 15-high grey (240, 240, 240) footer, and a tapped row does not stay selected.
TEST(Recipes, OpensWithTheServersDaysEachOverAGreyBand) {
  for (const platform::Json& record : {apptest::teacherRecord(), apptest::directorRecord()}) {
    SCOPED_TRACE(record.value("roleType", ""));
    AppHarness app;
    launchAs(app, record);
    app.server().reply(kRecipesPath,
                       rowsReply({recipeDay("2027-01-04"), recipeDay("2027-01-05")}).after(150ms));
    auto screen = openFromHub<RecipesInformationViewController>(app, "宝贝食谱");
    ASSERT_TRUE(screen);
    EXPECT_EQ(app.title(), "菜谱信息");
    ASSERT_TRUE(app.hud());
    EXPECT_EQ(app.hud()->text, "正在查询菜谱信息...");
    EXPECT_TRUE(app.app().myTabar->tabBar()->isHidden());
    waitForReply(app, kRecipesPath);
    EXPECT_FALSE(app.hud());
    EXPECT_EQ(paramsSentTo(app, kRecipesPath),
              (std::vector<std::map<std::string, std::string>>{{{"kindergarten_id", "101"}}}));
    EXPECT_EQ(app.rows(), (std::vector<std::string>{shownDay("2027-01-04"), shownDay("2027-01-05")}));

    auto table = tableOf(*screen);
    ASSERT_EQ(table->numberOfSections(), 2);
    EXPECT_EQ(table->rectForFooterInSection(0).height(), 15);
    EXPECT_EQ(table->footerViewForSection(1)->backgroundColor(), platform::Color::rgb(240, 240, 240));
    app.selectRow("2027-01-04 早饭");
    EXPECT_FALSE(table->indexPathForSelectedRow());
  }
}

// The wheel opens on the date timeView shows, and 确认 sends that date as recipe_date. Turning to
// 2027-01-01 and cancelling sends nothing (the count stays 2), yet the next opening starts on
// 2027-01-01, so the panel keeps the last turned day even after a cancel.
TEST(Recipes, AConfirmedDateReplacesTheListAndThePanelKeepsTheDayLastTurnedTo) {
  AppHarness app;
  auto screen = openRecipes(app);
  const std::string today = screen->timeView->timeStr();

  app.server().reply(kRecipesPath, rowsReply({recipeDay(today)}));
  app.tapRightBarItem();
  EXPECT_EQ(app.wheelRow(), today);
  app.tap("确认");
  waitForReply(app, kRecipesPath, 2);
  EXPECT_EQ(paramsSentTo(app, kRecipesPath).back(),
            (std::map<std::string, std::string>{{"kindergarten_id", "101"}, {"recipe_date", today}}));
  EXPECT_EQ(app.rows(), (std::vector<std::string>{shownDay(today)}));

  app.tapRightBarItem();
  app.turnWheel("2027-01-01");
  app.tap("取消");
  EXPECT_EQ(app.countOf(kRecipesPath), 2u);
  app.server().reply(kRecipesPath, rowsReply({recipeDay("2027-01-01")}));
  app.tapRightBarItem();
  EXPECT_EQ(app.wheelRow(), "2027-01-01");
  app.tap("确认");
  waitForReply(app, kRecipesPath, 3);
  EXPECT_EQ(paramsSentTo(app, kRecipesPath).back().at("recipe_date"), "2027-01-01");
  EXPECT_EQ(app.rows(), (std::vector<std::string>{shownDay("2027-01-01")}));
}

// The test uses a 320-wide screen and a lunch of 180 'a' characters. A row is 70 plus the heights
// of its five meals: the first day is 5 * oneLine + 70, and the second swaps one line for the
// wrapped lunch, 4 * oneLine + wrapped + 70, where wrapped is more than two lines.
TEST(Recipes, ALongMealWrapsAndItsRowGrows) {
  AppHarness app(apptest::AppHarnessOptions().withScreen({320, 568}));
  launchAs(app, apptest::teacherRecord());
  const std::string longLunch(60 * 3, 'a');
  app.server().reply(kRecipesPath, rowsReply({recipeDay("2027-01-04", "米饭"), recipeDay("2027-01-05", longLunch)}));
  auto screen = openFromHub<RecipesInformationViewController>(app, "宝贝食谱");
  waitForReply(app, kRecipesPath);
  ASSERT_EQ(screen->babyArray.size(), 2u);
  const double oneLine = BabyLists::mealHeight("米饭");
  const double wrapped = BabyLists::mealHeight(longLunch);
  EXPECT_GT(wrapped, 2 * oneLine);
  auto table = tableOf(*screen);
  EXPECT_DOUBLE_EQ(table->rectForRow({0, 0}).height(), 5 * oneLine + 70);
  EXPECT_DOUBLE_EQ(table->rectForRow({1, 0}).height(), 4 * oneLine + wrapped + 70);
}

// These are the failure cases shared by the loop below: a reply to script and the HUD text it
// should produce.
struct FailureCase {
  const char* what;
  ScriptedReply reply;
  const char* toast;
};

// After the first load, a second confirm meets each failure. A refusal with no message falls back
// to 服务器异常, and both a cut connection and a 500 show the timeout text. In every case the first two
// days stay listed.
TEST(Recipes, ARefusalOrALostConnectionKeepsTheEarlierDays) {
  const FailureCase cases[] = {
      {"refused", ScriptedReply::json(apptest::failureReply("暂无权限")), "暂无权限"},
      {"refused without a message", ScriptedReply::json(R"({"resultCode":0})"), "服务器异常"},
      {"cut off", ScriptedReply::dropped(), "连接超时,请稍后再试"},
      {"server error", ScriptedReply::error(500), "连接超时,请稍后再试"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AppHarness app;
    openRecipes(app);
    app.server().reply(kRecipesPath, c.reply);
    app.tapRightBarItem();
    app.tap("确认");
    waitForReply(app, kRecipesPath, 2);
    ASSERT_TRUE(app.hud());
    EXPECT_EQ(app.hud()->text, c.toast);
    app.advance(1000);
    EXPECT_EQ(app.rows(), (std::vector<std::string>{shownDay("2027-01-04"), shownDay("2027-01-05")}));
  }
}

// A successful reply whose data is an empty array or an empty string clears both the shown rows
// and babyArray, and shows no HUD.
TEST(Recipes, ADateWithoutRecipesShowsAnEmptyListWithoutAMessage) {
  for (const std::string& body : {apptest::successReply(platform::Json::array()), apptest::successReply("")}) {
    SCOPED_TRACE(body);
    AppHarness app;
    auto screen = openRecipes(app);
    app.server().reply(kRecipesPath, ScriptedReply::json(body));
    app.tapRightBarItem();
    app.tap("确认");
    waitForReply(app, kRecipesPath, 2);
    EXPECT_FALSE(app.hud());
    EXPECT_TRUE(app.rows().empty());
    EXPECT_TRUE(screen->babyArray.empty());
  }
}

// The 02-01 reply comes back after 100 ms and the 03-01 reply after 600 ms. By the time the
// earlier one lands, 03-01 is the chosen date, so it must change nothing: the first two days stay
// until the 03-01 reply replaces them.
TEST(Recipes, AReplyForADateNoLongerChosenIsDropped) {
  AppHarness app;
  openRecipes(app);
  app.server().replies(kRecipesPath, {rowsReply({recipeDay("2027-02-01")}).after(100ms),
                                      rowsReply({recipeDay("2027-03-01")}).after(600ms)});
  app.tapRightBarItem();
  app.turnWheel("2027-02-01");
  app.tap("确认");
  ASSERT_TRUE(app.server().waitForRequestsTo(kRecipesPath, 2));
  app.tapRightBarItem();
  app.turnWheel("2027-03-01");
  app.tap("确认");
  ASSERT_TRUE(app.waitForRequests(kRecipesPath, 3));
  ASSERT_TRUE(app.runUntil([&] { return !app.hud(); }));
  EXPECT_EQ(app.rows(), (std::vector<std::string>{shownDay("2027-01-04"), shownDay("2027-01-05")}));
  app.waitFor("2027-03-01");
  EXPECT_EQ(app.rows(), (std::vector<std::string>{shownDay("2027-03-01")}));
}

}  // namespace
}  // namespace daysplantest
