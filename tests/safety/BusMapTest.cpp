// The bus map: the buses' plates in the picker, the first bus pinned, a pick pinning
// the chosen one, an empty list without picker or request, a failed list without map.
#include <gtest/gtest.h>

#include "SafetyKit.h"
#include "safety/BussViewController.h"

namespace {

using apptest::AppHarness;
using platform::ScriptedReply;
using namespace safetytest;

// The bus map is built here and pushed onto the class tab as the director, without going through
// the bus list. It is returned so the tests can reach its `pushView` and `mapView`.
std::shared_ptr<BussViewController> openBusMap(AppHarness& app) {
  auto screen = std::make_shared<BussViewController>();
  pushOnClassTab(app, apptest::directorRecord(), screen);
  return screen;
}

TEST(BusMap, OpensOnTheFirstBusAndAPickPinsTheChosenOne) {
  AppHarness app;
  app.server().reply(kBusListPath, ScriptedReply::json(apptest::successReply(platform::Json::array(
                                       {bus("1号车", "川A12345", "861001"), bus("2号车", "川A22222", "861002"),
                                        bus("3号车", "川A67890", "861003")}))));
  // The location replies are consumed in order: the first for the first bus on opening, the second
  // for the bus picked later.
  app.server().replies(kLocationPath, {ScriptedReply::json(positionReply({report("30.657", "104.066")})),
                                       ScriptedReply::json(positionReply({report("30.67", "104.08")}))});
  auto screen = openBusMap(app);
  EXPECT_EQ(app.title(), "校车定位");
  ASSERT_TRUE(app.runUntil([&] { return app.map() && app.map()->pins.size() == 1; }));
  EXPECT_TRUE(app.shows("川A12345"));
  // The pin is compared with `onMap` of the single-precision coordinates, the conversion the
  // screen applies to a reply.
  EXPECT_EQ(app.map()->pins[0].latitude, onMap(30.657f, 104.066f).latitude);

  // Tapping the shown plate opens the picker. Its content sits at y 109, is 375 wide and is one
  // third of 667 high.
  app.tap("川A12345");
  ASSERT_TRUE(screen->pushView->pop);
  EXPECT_EQ(screen->pushView->pop->contentView->frame(), (platform::Rect{0, 109, 375, 667.0 / 3}));
  app.selectRow("川A67890");
  // The wait needs the second request and also a pin carrying the second reply's latitude, so a
  // pin left from the first reply does not satisfy it.
  ASSERT_TRUE(app.runUntil([&] { return app.server().requestsTo(kLocationPath).size() == 2 &&
                                        !app.map()->pins.empty() &&
                                        app.map()->pins[0].latitude == onMap(30.67f, 104.08f).latitude; }));
  EXPECT_EQ(app.map()->pins.size(), 1u);
  EXPECT_EQ(formValues(app, kLocationPath, "watchID"), (std::vector<std::string>{"861001", "861003"}));
  EXPECT_TRUE(app.shows("川A67890"));
  EXPECT_EQ(screen->mapView->delegate().get(), screen.get()) << "the screen on show answers the map";
}

// The row lacks `gps_id` altogether, yet the location request still carries `watchID`, with an
// empty value. The server's code 10002 shows as "设备错误".
TEST(BusMap, ABusWithoutADeviceIsAskedForWithAnEmptyWatchId) {
  AppHarness app;
  platform::Json row = bus("1号车", "川A12345", "");
  row.erase("gps_id");
  app.server().reply(kBusListPath, ScriptedReply::json(apptest::successReply(platform::Json::array({row}))));
  app.server().reply(kLocationPath, ScriptedReply::json(positionFailure(10002)));
  openBusMap(app);
  ASSERT_TRUE(app.runUntil([&] { return toast(app) == "设备错误"; }));
  EXPECT_EQ(formValues(app, kLocationPath, "watchID"), std::vector<std::string>{""});
  app.advance(1000);
}

TEST(BusMap, AnEmptyListGivesAMapAloneAndAFailedListNoMap) {
  struct Case {
    const char* what;
    ScriptedReply reply;
    const char* toast;
    bool map;
  } cases[] = {
      {"no buses", ScriptedReply::json(apptest::successReply(platform::Json::array())), "", true},
      {"a refusal", ScriptedReply::json(apptest::failureReply("没有校车")), "没有校车", false},
      {"a lost connection", ScriptedReply::dropped(), "连接超时,请稍后再试", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AppHarness app;
    // Answered after a moment, so the loading look can be read before the reply.
    app.server().reply(kBusListPath, c.reply.after(std::chrono::milliseconds(200)));
    openBusMap(app);
    EXPECT_EQ(toast(app), "正在加载...");
    ASSERT_TRUE(app.runUntil([&] { return toast(app) != "正在加载..."; }));
    EXPECT_EQ(toast(app), c.toast);
    // A successful empty list still shows a map, but with no picker and no location request. A
    // failed list shows no map at all.
    EXPECT_EQ(app.map().has_value(), c.map);
    EXPECT_EQ(app.countOf(kLocationPath), 0u);
    if (*c.toast) app.advance(1000);
  }
}

}  // namespace
