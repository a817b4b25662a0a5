// The watch's track: page 1 on opening, pulls for more or afresh, the page counter
// moving only on success, late replies dropped, the rows' heights.
#include <gtest/gtest.h>

#include <chrono>

#include "SafetyKit.h"
#include "safety/HistoryViewController.h"
#include "ui/TextFrame.h"

namespace {

using apptest::AppHarness;
using platform::ScriptedReply;
using namespace safetytest;
using namespace std::chrono_literals;

// Builds a position reply of `rows` reports at one fixed place, with places "tag-1", "tag-2" and
// so on, so each page's rows can be told apart.
ScriptedReply page(const std::string& tag, int rows = 2) {
  std::vector<platform::Json> reports;
  for (int i = 1; i <= rows; ++i) {
    reports.push_back(report("30.6", "104.06", tag + "-" + std::to_string(i), "2026-05-0" + std::to_string(i)));
  }
  return ScriptedReply::json(positionReply(reports));
}

std::shared_ptr<HistoryViewController> openTrack(AppHarness& app) {
  auto screen = std::make_shared<HistoryViewController>();
  // The device is set before the push because every track request sends it as `watchID`.
  screen->student.gps_id = "860101";
  pushOnClassTab(app, apptest::teacherRecord(), screen);
  return screen;
}

TEST(Track, OpensOnPageOneAndEachPullUpAppendsTheNextPage) {
  AppHarness app;
  // The third page has a single row, so three pages give 2 + 2 + 1 = 5 rows.
  app.server().replies(kHistoryPath, {page("p1"), page("p2"), page("p3", 1)});
  auto screen = openTrack(app);
  EXPECT_EQ(app.title(), "历史轨迹");
  ASSERT_TRUE(app.runUntil([&] { return screen->page() == 1; }));
  EXPECT_EQ(app.rows(), (std::vector<std::string>{"p1-1 | 2026-05-01", "p1-2 | 2026-05-02"}));
  app.pullUp();
  ASSERT_TRUE(app.runUntil([&] { return screen->page() == 2; }));
  app.pullUp();
  ASSERT_TRUE(app.runUntil([&] { return screen->page() == 3; }));
  EXPECT_EQ(screen->locationArray.rows().size(), 5u);
  EXPECT_EQ(formValues(app, kHistoryPath, "page"), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(formValues(app, kHistoryPath, "watchID"), (std::vector<std::string>(3, "860101")));
  // After the last page, neither the pull-down nor the pull-up indicator is left spinning.
  EXPECT_FALSE(app.list().headerRefreshing || app.list().footerRefreshing);
}

// A pull-down after page 2 asks for page 1 again. Its single row replaces all four rows, and the
// counter returns to 1.
TEST(Track, APullDownAsksPageOneAgainAndReplacesTheList) {
  AppHarness app;
  app.server().replies(kHistoryPath, {page("p1"), page("p2"), page("new", 1)});
  auto screen = openTrack(app);
  ASSERT_TRUE(app.runUntil([&] { return screen->page() == 1; }));
  app.pullUp();
  ASSERT_TRUE(app.runUntil([&] { return screen->page() == 2; }));
  app.pull();
  ASSERT_TRUE(app.runUntil([&] { return app.rows().size() == 1; }));
  EXPECT_EQ(app.rows(), std::vector<std::string>{"new-1 | 2026-05-01"});
  EXPECT_EQ(screen->page(), 1);
  EXPECT_EQ(formValues(app, kHistoryPath, "page").back(), "1");
}

TEST(Track, AFailedPageKeepsTheRowsAndTheCounterAndEndsThePull) {
  struct Case {
    const char* what;
    ScriptedReply reply;
    const char* toast;
  } cases[] = {
      {"a device fault", ScriptedReply::json(positionFailure(10002)), "设备错误"},
      {"no data", ScriptedReply::json(positionFailure(0)), "数据为空"},
      {"a lost connection", ScriptedReply::dropped(), "连接超时,请稍后再试"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AppHarness app;
    // The failing reply answers the first pull-up. The rows stay at 2 and the counter at 1, so the
    // next pull-up asks for page 2 again and gets `page("p2")`.
    app.server().replies(kHistoryPath, {page("p1"), c.reply, page("p2")});
    auto screen = openTrack(app);
    ASSERT_TRUE(app.runUntil([&] { return screen->page() == 1; }));
    app.pullUp();
    ASSERT_TRUE(app.runUntil([&] { return toast(app) == c.toast; }));
    EXPECT_EQ(app.rows().size(), 2u);
    EXPECT_FALSE(app.list().headerRefreshing || app.list().footerRefreshing);
    app.advance(1000);
    app.pullUp();
    ASSERT_TRUE(app.runUntil([&] { return screen->page() == 2; }));
    EXPECT_EQ(formValues(app, kHistoryPath, "page"), (std::vector<std::string>{"1", "2", "2"}))
        << "the failed page is asked again";
  }
}

TEST(Track, APullUpReplyThatComesAfterANewerPullDownIsDropped) {
  AppHarness app;
  // The pull-up's reply is held back 300 ms. The pull-down is sent only after that request has
  // arrived, so the fresh reply comes first and the late one comes after.
  app.server().replies(kHistoryPath, {page("p1"), page("late").after(300ms), page("fresh", 1)});
  auto screen = openTrack(app);
  ASSERT_TRUE(app.runUntil([&] { return screen->page() == 1; }));
  app.pullUp();
  ASSERT_TRUE(app.waitForRequests(kHistoryPath, 2));
  app.pull();
  ASSERT_TRUE(app.runUntil([&] { return app.rows().size() == 1; }));
  // The predicate never holds, so this just runs the clock 500 ms, long enough for the late reply
  // to land, and then checks that it changed nothing.
  EXPECT_FALSE(app.runUntil([] { return false; }, 500));
  EXPECT_EQ(app.rows(), std::vector<std::string>{"fresh-1 | 2026-05-01"});
  EXPECT_EQ(screen->page(), 1);
}

// A row's height is the place's text frame at size 17 and width 375 − 24, with unbounded height,
// plus 50. The 120-character place wraps onto more lines.
TEST(Track, ALongPlaceMakesItsRowTaller) {
  AppHarness app;
  const std::string longPlace(120, 'x');
  app.server().reply(kHistoryPath,
                     ScriptedReply::json(positionReply({report("1", "2", "幼儿园"), report("1", "2", longPlace)})));
  auto screen = openTrack(app);
  ASSERT_TRUE(app.runUntil([&] { return screen->page() == 1; }));
  auto table = screen->tab.lock();
  ASSERT_TRUE(table);
  const double shortRow = *screen->heightForRow(*table, {0, 0});
  const double longRow = *screen->heightForRow(*table, {0, 1});
  EXPECT_EQ(shortRow, TextFrame::textStr("幼儿园", 17, {375 - 24, 1e9}).height + 50);
  EXPECT_EQ(longRow, TextFrame::textStr(longPlace, 17, {375 - 24, 1e9}).height + 50);
  EXPECT_GT(longRow, shortRow);
}

}  // namespace
