// The school buses: the director's hub button, the two pages, the refusal read as a
// lost connection, and the form that adds a bus once however often it is tapped.
#include <gtest/gtest.h>

#include <chrono>

#include "SafetyKit.h"
#include "ToastCases.h"
#include "core/PercentEscape.h"
#include "safety/BusViewController.h"
#include "safety/BussViewController.h"
#include "safety/addBusViewController.h"

namespace {

using apptest::AppHarness;
using platform::ScriptedReply;
using platform::reader::Locator;
using namespace safetytest;
using namespace std::chrono_literals;

// Wraps the rows in a success reply. An empty vector gives a successful reply with an empty list,
// which the "no buses" case relies on.
ScriptedReply buses(std::vector<platform::Json> rows) {
  return ScriptedReply::json(apptest::successReply(platform::Json(std::move(rows))));
}

// The second bus has an empty plate and an empty device, so its detail row ends in "车牌号:" and
// "设备编号:" with nothing after them.
const std::vector<platform::Json> kThree = {bus("1号车", "川A12345", "861001"), bus("2号车", "", ""),
                                            bus("3号车", "川A67890", "861003")};

// Signs in as the director and opens "校车管理" from the class hub.
void openBuses(AppHarness& app) {
  apptest::launchSignedIn(app, apptest::directorRecord());
  app.tap("校车管理");
  ASSERT_TRUE(std::dynamic_pointer_cast<BusViewController>(app.topScreen()));
}

// The tap is limited to the pages control, found by its test id, because the title shows the same
// "校车管理" text. The 500 ms advance lets the page switch finish before the rows are read.
void showDetails(AppHarness& app) {
  app.tap(Locator::withText("校车管理").within(Locator::withTestId(BusViewController::kPagesTestId)));
  app.advance(500);
}

TEST(BusList, TheDirectorsHubOpensTheBusesOnTwoPages) {
  AppHarness app;
  app.server().reply(kBusListPath, buses(kThree));
  openBuses(app);
  EXPECT_EQ(app.title(), "校车管理");
  // The list arrives from the scripted server, so the rows are waited for rather than read at
  // once.
  ASSERT_TRUE(app.runUntil([&] { return app.rows().size() == 3; }));
  EXPECT_EQ(app.rows(), (std::vector<std::string>{"1号车", "2号车", "3号车"}));
  EXPECT_FALSE(app.hud()) << "no loading look";
  EXPECT_TRUE(app.shows("添加"));
  EXPECT_TRUE(app.app().myTabar->tabBar()->isHidden());

  showDetails(app);
  // The detail page joins each bus's name, plate and device with " | ".
  EXPECT_EQ(app.rows(), (std::vector<std::string>{"1号车 | 车牌号:川A12345 | 设备编号:861001", "2号车 | 车牌号: | 设备编号:",
                                                  "3号车 | 车牌号:川A67890 | 设备编号:861003"}));
  EXPECT_TRUE(app.shows("添加")) << "the add button stands under both pages";
}

TEST(BusList, ATeachersHubHasNoBusButton) {
  AppHarness app;
  apptest::launchSignedIn(app, apptest::teacherRecord());
  EXPECT_FALSE(app.shows("校车管理"));
}

// A refusal that carries a message still shows the lost-connection toast, the same as a dropped
// reply. An empty list shows no toast. In every case both pages stay empty and the add button
// remains.
TEST(BusList, ARefusalReadsAsALostConnectionAndAnEmptyListShowsEmptyPages) {
  struct Case {
    const char* what;
    ScriptedReply reply;
    const char* toast;
  } cases[] = {
      {"a refusal", ScriptedReply::json(apptest::failureReply("没有权限")), "连接超时,请稍后再试"},
      {"a lost connection", ScriptedReply::dropped(), "连接超时,请稍后再试"},
      {"no buses", buses({}), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AppHarness app;
    app.server().reply(kBusListPath, c.reply);
    openBuses(app);
    ASSERT_TRUE(app.waitForRequests(kBusListPath));
    // `*c.toast` is the first character, so only the "no buses" case, whose toast is empty, skips
    // the wait. The 1000 ms advance lets the toast pass before settling.
    if (*c.toast) {
      ASSERT_TRUE(app.runUntil([&] { return toast(app) == c.toast; }));
      app.advance(1000);
    }
    app.settle();
    EXPECT_TRUE(app.rows().empty());
    EXPECT_TRUE(app.shows("添加"));
  }
}

// The bus map loads the list again on its own and pins its first row. So tapping "3号车" still asks
// for "861001", the first bus's device.
TEST(BusList, TappingAnyBusOpensTheBusMapOnTheFirstBusOfItsList) {
  AppHarness app;
  app.server().reply(kBusListPath, buses(kThree));
  app.server().reply(kLocationPath, ScriptedReply::json(positionReply({})));
  openBuses(app);
  ASSERT_TRUE(app.runUntil([&] { return app.rows().size() == 3; }));
  app.selectRow("3号车");
  EXPECT_EQ(app.title(), "校车定位");
  ASSERT_TRUE(app.waitForRequests(kLocationPath));
  EXPECT_EQ(formValues(app, kLocationPath, "watchID"), std::vector<std::string>{"861001"});
  app.tapLeftBarItem();
  // Two requests: one from the bus list on opening and one from the bus map. Returning to the list
  // adds none.
  EXPECT_EQ(app.countOf(kBusListPath), 2u) << "the bus map's own list; the bus list does not reload on return";
}

// Each case leaves one field untyped and fills the other two with a single space. The form then
// toasts "请输入完整信息" and sends no add request.
TEST(BusList, AFormWithAnEmptyFieldSendsNothing) {
  const char* fields[] = {"车次", "车牌号", "设备编号"};
  for (const char* empty : fields) {
    SCOPED_TRACE(empty);
    AppHarness app;
    app.server().reply(kBusListPath, buses({}));
    openBuses(app);
    app.tap("添加");
    EXPECT_EQ(app.title(), "添加校车");
    for (const char* field : fields) {
      if (std::string(field) != empty) app.type(field, " ");
    }
    app.tap("确定");
    EXPECT_EQ(toast(app), "请输入完整信息");
    app.advance(1000);
    EXPECT_EQ(app.countOf(kAddBusPath), 0u);
  }
}

TEST(BusList, AnAddedBusIsSentOnceClosesTheFormAndReloadsTheList) {
  AppHarness app;
  // The list is answered in order: empty on opening, then the one added bus after the add
  // succeeds.
  app.server().replies(kBusListPath, {buses({}), buses({bus("9号车", "川A 99999", "86/9")})});
  app.server().reply(kAddBusPath, ScriptedReply::json(apptest::successReply(nullptr, "添加成功")).after(200ms));
  openBuses(app);
  ASSERT_TRUE(app.waitForRequests(kBusListPath));
  app.tap("添加");
  app.type("车次", "9号车");
  app.type("车牌号", "川A 99999");
  app.type("设备编号", "86/9");
  app.tap("确定");
  app.tap("确定");
  ASSERT_TRUE(app.runUntil([&] { return app.title() == std::optional<std::string>("校车管理"); }));
  EXPECT_EQ(toast(app), "添加成功");
  ASSERT_TRUE(app.runUntil([&] { return app.rows().size() == 1; }));
  EXPECT_EQ(app.rows(), std::vector<std::string>{"9号车"});
  EXPECT_EQ(app.countOf(kAddBusPath), 1u);
  const auto sent = app.server().requestsTo(kAddBusPath).at(0);
  // `queryValue` undoes one escaping. The screen escapes and the client escapes again, so the
  // value read equals `escapeForURL` of the typed text. The space and the slash make the
  // difference visible.
  EXPECT_EQ(sent.queryValue("license_plate"), platform::escapeForURL("川A 99999")) << "escaped twice on the way";
  EXPECT_EQ(sent.queryValue("gps_id"), platform::escapeForURL("86/9"));
  app.advance(1000);
}

// After a refused or cut-off add, the form stays open with the typed plate. A second "确定" sends a
// second request. The single scripted reply answers it too, so the same toast shows again.
TEST(BusList, ARefusedAddKeepsTheFormFilledAndMayBeSentAgain) {
  const auto cases = apptest::refusedOrCutOff("车牌号已存在");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AppHarness app;
    app.server().reply(kBusListPath, buses({}));
    app.server().reply(kAddBusPath, c.reply);
    openBuses(app);
    app.tap("添加");
    app.type("车次", "9号车");
    app.type("车牌号", "川A99999");
    app.type("设备编号", "869");
    app.tap("确定");
    ASSERT_TRUE(app.runUntil([&] { return toast(app) == c.toast; }));
    EXPECT_EQ(app.title(), "添加校车");
    EXPECT_TRUE(app.shows("川A99999"));
    app.advance(1000);
    app.tap("确定");
    ASSERT_TRUE(app.waitForRequests(kAddBusPath, 2));
    ASSERT_TRUE(app.runUntil([&] { return toast(app) == c.toast; }));
    app.advance(1000);
  }
}

}  // namespace
