// The one way a screen makes a request: rows mapped as records, the default toasts,
// the loading look, overtaken list replies dropped, pages replaced or appended.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "AppHarness.h"
#include "LaunchRoads.h"
#include "SampleReplies.h"
#include "app/PagedList.h"
#include "app/ScreenRequest.h"
#include "controllers/NavigationController.h"
#include "model/TRClass.h"
#include "shell/TabBarController.h"

namespace {

using apptest::AppHarness;
using platform::ScriptedReply;

// kList is the full server path: the scripted server is keyed and queried with the leading slash,
// while the screens pass kList.substr(1) to app::request without it.
const std::string kList = "/Class_getClassList.do";

// A screen that lists classes and records what reached it.
class ProbeScreen : public platform::ViewController {
 public:
  // Holds one entry per rows callback, in arrival order, each with that reply's records; its size
  // counts the replies that reached the screen, and an entry can be empty.
  std::vector<std::vector<TRClass>> shown;
  // Counts always callbacks, which run on success and on failure alike, so the tests wait on it
  // when shown may stay empty.
  int ended = 0;
  // Every load call hands this same generation to replacing(), which is how a later load makes an
  // earlier, still pending reply overtaken.
  app::RequestGeneration generation;
  // Collects rows across loadPage calls; pageAfter(more) reads its current page to choose the next
  // one.
  app::PagedList<TRClass> pages;

  // The tag is sent as a parameter only; the test of overtaken replies uses it to tell the two
  // loads apart.
  void load(const std::string& tag) {
    app::request(sharedThis<ProbeScreen>(), kList.substr(1), {{"tag", tag}})
        .loading("正在查询...")
        .replacing(generation)
        .always([](ProbeScreen& screen) { ++screen.ended; })
        .rows<TRClass>([](ProbeScreen& screen, std::vector<TRClass> rows) { screen.shown.push_back(rows); });
  }
  // locate takes the positioning road: the test below expects it as a POST to /User/GetLocation,
  // with watchID sent as a form field.
  void locate(const std::string& watch) {
    app::request(sharedThis<ProbeScreen>(), "GetLocation", {{"watchID", watch}})
        .positioning()
        .always([](ProbeScreen& screen) { ++screen.ended; })
        .rows<TRClass>([](ProbeScreen& screen, std::vector<TRClass> rows) { screen.shown.push_back(rows); });
  }
  // requestPage wraps a plain list request with the page list and page number; more false asks
  // page 1 (start=0), more true the page after the current one.
  void loadPage(bool more) {
    app::requestPage(app::request(sharedThis<ProbeScreen>(), kList.substr(1)), pages, pages.pageAfter(more),
                     [](ProbeScreen& screen) { ++screen.ended; }, {});
  }
};

// Signs in as a teacher and pushes the probe without animation onto the first tab's stack,
// settling so it shows before any request starts.
std::shared_ptr<ProbeScreen> pushProbe(AppHarness& app) {
  apptest::launchSignedIn(app, apptest::teacherRecord());
  auto probe = std::make_shared<ProbeScreen>();
  TabBarController::of(app.app())->nav1->pushViewController(probe, false);
  app.settle();
  return probe;
}

platform::Json classRow(const std::string& id) { return {{"class_id", id}, {"class_name", "班" + id}}; }

// Only object items become records: the case [row, 7, "x", null] yields 1, and an object root or a
// null root still calls rows, with an empty vector.
TEST(ScreenRequest, RowsAreTheObjectItemsOfAListRootAndHideTheLoadingLook) {
  struct Case {
    const char* what;
    platform::Json root;
    std::size_t rows;
  } cases[] = {
      {"a list", platform::Json::array({classRow("1"), classRow("2")}), 2},
      {"items that are not objects", platform::Json::array({classRow("1"), 7, "x", nullptr}), 1},
      {"a root that is an object", classRow("1"), 0},
      {"no root", nullptr, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AppHarness app;
    auto probe = pushProbe(app);
    // The 100 ms delay keeps the reply pending, so the loading HUD and its text can be checked
    // right after load returns.
    app.server().reply(kList, ScriptedReply::json(apptest::successReply(c.root)).after(std::chrono::milliseconds(100)));
    probe->load("a");
    ASSERT_TRUE(app.hud());
    EXPECT_EQ(app.hud()->text, "正在查询...");
    ASSERT_TRUE(app.runUntil([&] { return !probe->shown.empty(); }, 5000));
    EXPECT_EQ(probe->shown[0].size(), c.rows);
    EXPECT_FALSE(app.hud()) << "the loading look is gone";
  }
}

// An empty or missing message falls back to the same server text, and a dropped connection has its
// own text.
TEST(ScreenRequest, ARefusalOrALostConnectionShowsItsToastOverTheScreen) {
  struct Case {
    const char* what;
    ScriptedReply reply;
    const char* toast;
  } cases[] = {
      {"the server's message", ScriptedReply::json(apptest::failureReply("班级不存在")), "班级不存在"},
      {"an empty message", ScriptedReply::json(apptest::failureReply("")), "服务器异常"},
      {"no message at all", ScriptedReply::json(R"({"resultCode":0})"), "服务器异常"},
      {"a dropped connection", ScriptedReply::dropped(), "连接超时,请稍后再试"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AppHarness app;
    auto probe = pushProbe(app);
    app.server().reply(kList, c.reply);
    probe->load("a");
    // The wait is on ended, not shown, because a refusal never calls the rows callback.
    ASSERT_TRUE(app.runUntil([&] { return probe->ended == 1; }, 5000));
    ASSERT_TRUE(app.hud());
    EXPECT_EQ(app.hud()->text, c.toast);
    EXPECT_TRUE(probe->shown.empty());
    app.advance(1000);
  }
}

// The positioning road: a form POST, rows from "data", its own refusal texts.
TEST(ScreenRequest, APositioningRequestPostsAFormAndShowsItsOwnRefusals) {
  // A null toast marks the case where rows are shown; the string result "10003" falls into the
  // catch-all toast.
  struct Case {
    const char* what;
    const char* reply;
    std::size_t rows;  // shown; none means a toast
    const char* toast;
  } cases[] = {
      {"found", R"({"result":10001,"data":[{"class_id":"7"}]})", 1, nullptr},
      {"a device fault", R"({"result":10002,"data":[]})", 0, "设备错误"},
      {"anything else", R"({"result":"10003","message":"x"})", 0, "数据为空"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AppHarness app;
    auto probe = pushProbe(app);
    app.server().reply("/User/GetLocation", ScriptedReply::json(c.reply));
    // The space and the ampersand check that the form encoding brings the value back unchanged
    // through formValue.
    probe->locate("86 01&");
    ASSERT_TRUE(app.runUntil([&] { return probe->ended == 1; }, 5000));
    const auto sent = app.server().requestsTo("/User/GetLocation");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "POST");
    EXPECT_EQ(sent[0].formValue("watchID"), "86 01&");
    if (c.toast) {
      EXPECT_TRUE(probe->shown.empty());
      ASSERT_TRUE(app.hud());
      EXPECT_EQ(app.hud()->text, c.toast);
      app.advance(1000);
    } else {
      ASSERT_EQ(probe->shown.size(), 1u);
      EXPECT_EQ(probe->shown[0].size(), c.rows);
    }
  }
}

// The first reply is held 400 ms; waitForRequests makes sure the old request reached the server
// before the new load, so the delayed reply lands after the new one and is dropped, yet ended
// reaches 2 and the HUD is gone.
TEST(ScreenRequest, AnOvertakenReplyIsDroppedButStillEndsItsDecorations) {
  AppHarness app;
  auto probe = pushProbe(app);
  app.server().replies(
      kList, {ScriptedReply::json(apptest::successReply(platform::Json::array({classRow("old")})))
                  .after(std::chrono::milliseconds(400)),
              ScriptedReply::json(apptest::successReply(platform::Json::array({classRow("new")})))});
  probe->load("old");
  ASSERT_TRUE(app.waitForRequests(kList));
  probe->load("new");
  ASSERT_TRUE(app.runUntil([&] { return probe->ended == 2; }, 5000));
  ASSERT_EQ(probe->shown.size(), 1u);
  EXPECT_EQ(probe->shown[0].at(0).class_id, "new");
  EXPECT_FALSE(app.hud());
}

// Pages are 15 rows: page 1 asks start=0 and page 2 asks start=15. Each reply holds one row, so
// the append gives 2 rows, and asking page 1 again replaces them with 1.
TEST(ScreenRequest, PagesAskFifteenRowsFromTheirStartAndAppendAfterTheFirst) {
  AppHarness app;
  auto probe = pushProbe(app);
  app.server().reply(kList, ScriptedReply::json(apptest::successReply(platform::Json::array({classRow("1")}))));
  probe->loadPage(false);
  ASSERT_TRUE(app.runUntil([&] { return probe->ended == 1; }, 5000));
  probe->loadPage(true);
  ASSERT_TRUE(app.runUntil([&] { return probe->ended == 2; }, 5000));
  EXPECT_EQ(probe->pages.rows().size(), 2u);
  EXPECT_EQ(probe->pages.page(), 2);
  probe->loadPage(false);
  ASSERT_TRUE(app.runUntil([&] { return probe->ended == 3; }, 5000));
  EXPECT_EQ(probe->pages.rows().size(), 1u) << "page 1 replaces the list";

  const auto requests = app.server().requestsTo(kList);
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0].rawQuery, "limit=15&start=0");
  EXPECT_EQ(requests[1].rawQuery, "limit=15&start=15");
  EXPECT_EQ(requests[2].rawQuery, "limit=15&start=0");
}

}  // namespace
