// The watch map: the position asked on every appearance, every row converted and
// pinned, the old pins gone before the next reply, overtaken and failed replies.
#include <gtest/gtest.h>

#include <chrono>

#include "SafetyKit.h"
#include "safety/BabyLocationViewController.h"
#include "safety/BussViewController.h"
#include "safety/HistoryViewController.h"

namespace {

using apptest::AppHarness;
using platform::ScriptedReply;
using namespace safetytest;
using namespace std::chrono_literals;

std::shared_ptr<BabyLocationViewController> openWatch(AppHarness& app, const std::string& gpsId = "860101") {
  auto screen = std::make_shared<BabyLocationViewController>();
  screen->student.student_id = "50101";
  screen->student.student_name = "王子涵";
  // With an empty gpsId, gps_id keeps its default, and the request then sends an empty watchID
  // (see the last overtaken-reply check).
  if (!gpsId.empty()) screen->student.gps_id = gpsId;
  pushOnClassTab(app, apptest::teacherRecord(), screen);
  return screen;
}

// Pins are compared in order. The size is asserted first, so the loop never indexes past the end.
void expectPins(const AppHarness& app, const std::vector<platform::Coordinate>& expected) {
  const auto map = app.map();
  ASSERT_TRUE(map);
  ASSERT_EQ(map->pins.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_DOUBLE_EQ(map->pins[i].latitude, expected[i].latitude) << "pin " << i;
    EXPECT_DOUBLE_EQ(map->pins[i].longitude, expected[i].longitude) << "pin " << i;
  }
}

TEST(WatchMap, PinsTheWatchWhereItIsOnTheMapAndCentresOnIt) {
  AppHarness app;
  // The reply is scripted before the push, because the screen asks for the position as it appears.
  app.server().reply(kLocationPath, ScriptedReply::json(positionReply({report("31.1774276", "121.5272106")})));
  auto screen = openWatch(app);
  EXPECT_EQ(app.title(), "宝贝定位");
  ASSERT_TRUE(app.runUntil([&] { return app.map() && app.map()->pins.size() == 1; }));
  // The expectation is built from float literals to match the single-precision reading that onMap
  // describes.
  const auto expected = onMap(31.1774276f, 121.5272106f);
  expectPins(app, {expected});
  EXPECT_DOUBLE_EQ(*app.map()->centreLatitude, expected.latitude);
  EXPECT_EQ(formValues(app, kLocationPath, "watchID"), std::vector<std::string>{"860101"});
  EXPECT_EQ(app.server().requestsTo(kLocationPath)[0].method, "POST");
  EXPECT_FALSE(app.hud()) << "no loading look";
  char lat[32];
  // The stored Lat is the converted latitude printed with %f, so the expected text is formatted
  // the same way.
  std::snprintf(lat, sizeof lat, "%f", expected.latitude);
  EXPECT_EQ(screen->locationArray.at(0).Lat, lat);

  auto pin = std::dynamic_pointer_cast<platform::PinAnnotationView>(
      screen->mapView->viewFor(*screen->mapView->annotations().at(0)));
  ASSERT_TRUE(pin);
  EXPECT_EQ(pin->reuseIdentifier(), "renameMark");
  EXPECT_EQ(pin->pinColor(), platform::PinColor::red);
  EXPECT_TRUE(pin->animatesDrop());
  EXPECT_TRUE(pin->canShowCallout());
  EXPECT_EQ(screen->mapView->zoomLevel(), 13);
  // Both buttons sit 50 points in from the right edge of the 375-point screen, 60 points apart
  // vertically.
  EXPECT_EQ(app.find("lishiguiji")->frame(), (platform::Rect{375 - 50, 20, 40, 40}));
  EXPECT_EQ(app.find("xiaochedingwei")->frame(), (platform::Rect{375 - 50, 80, 40, 40}));
}

TEST(WatchMap, PinsEveryRowAndTakesThemAllOffBeforeTheNextReply) {
  AppHarness app;
  app.server().replies(kLocationPath,
                       {ScriptedReply::json(positionReply({report("31.1774276", "121.5272106"),
                                                           report("abc", "121.5"),
                                                           report("22.543847", "113.912316")})),
                        ScriptedReply::json(positionReply({report("39.911954", "116.377817")}))});
  app.server().reply(kHistoryPath, ScriptedReply::json(positionReply({})));
  openWatch(app);
  // Of the three rows, the one whose latitude is "abc" gets no pin, so three rows give two pins.
  ASSERT_TRUE(app.runUntil([&] { return app.map() && app.map()->pins.size() == 2; }));
  expectPins(app, {onMap(31.1774276f, 121.5272106f), onMap(22.543847f, 113.912316f)});

  app.tap("lishiguiji");
  ASSERT_TRUE(app.waitForRequests(kHistoryPath));
  app.tapLeftBarItem();
  EXPECT_EQ(app.title(), "宝贝定位");
  // Returning from the history screen asks again. The two earlier pins must be gone, leaving only
  // the one from the second reply.
  ASSERT_TRUE(app.runUntil([&] { return app.server().requestsTo(kLocationPath).size() == 2 && app.map() &&
                                        app.map()->pins.size() == 1; }));
  expectPins(app, {onMap(39.911954f, 116.377817f)});
}

TEST(WatchMap, ARefusalOrALostConnectionLeavesNoPinAndKeepsTheCentre) {
  struct Case {
    const char* what;
    ScriptedReply reply;
    const char* toast;
  } cases[] = {
      {"a device fault", ScriptedReply::json(positionFailure(10002)), "设备错误"},
      {"any other result", ScriptedReply::json(positionFailure(10005)), "数据为空"},
      {"a lost connection", ScriptedReply::dropped(), "连接超时,请稍后再试"},
      {"no rows", ScriptedReply::json(positionReply({})), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AppHarness app;
    app.server().replies(kLocationPath, {ScriptedReply::json(positionReply({report("31.1774276", "121.5272106")})),
                                         c.reply});
    app.server().reply(kHistoryPath, ScriptedReply::json(positionReply({})));
    openWatch(app);
    ASSERT_TRUE(app.runUntil([&] { return app.map() && app.map()->pins.size() == 1; }));
    app.tap("lishiguiji");
    app.tapLeftBarItem();
    ASSERT_TRUE(app.waitForRequests(kLocationPath, 2));
    if (*c.toast) {
      ASSERT_TRUE(app.runUntil([&] { return toast(app) == c.toast; }));
      app.advance(1000);
    } else {
      app.settle();
      ASSERT_TRUE(app.runUntil([&] { return app.map()->pins.empty(); }));
    }
    EXPECT_TRUE(app.map()->pins.empty());
    // Failed or empty replies remove the pins but leave the map centred where the first reply put
    // it.
    EXPECT_DOUBLE_EQ(*app.map()->centreLatitude, onMap(31.1774276f, 121.5272106f).latitude);
  }
}

TEST(WatchMap, AReplyOvertakenByANewerRequestIsIgnored) {
  AppHarness app;
  app.server().replies(kLocationPath,
                       {ScriptedReply::json(positionReply({report("31.1774276", "121.5272106")})).after(300ms),
                        ScriptedReply::json(positionReply({report("39.911954", "116.377817")}))});
  app.server().reply(kHistoryPath, ScriptedReply::json(positionReply({})));
  openWatch(app, "");
  // The first request must reach the server first, so that it takes the slow reply.
  ASSERT_TRUE(app.server().waitForRequestsTo(kLocationPath, 1));
  ASSERT_EQ(app.server().requestsTo(kLocationPath).size(), 1u);
  app.tap("lishiguiji");
  app.tapLeftBarItem();
  ASSERT_TRUE(app.runUntil([&] { return app.map()->pins.size() == 1; }));
  // The first reply comes later still and changes nothing.
  EXPECT_FALSE(app.runUntil([] { return false; }, 500));
  expectPins(app, {onMap(39.911954f, 116.377817f)});
  EXPECT_EQ(formValues(app, kLocationPath, "watchID"), (std::vector<std::string>{"", ""}))
      << "a student without a watch is asked for with an empty id";
}

TEST(WatchMap, TheBusButtonOpensTheBusMapWithNothingHandedOver) {
  AppHarness app;
  app.server().reply(kLocationPath, ScriptedReply::json(positionReply({})));
  // An empty bus list is scripted so that the bus screen's own request gets an answer.
  app.server().reply(kBusListPath, ScriptedReply::json(apptest::successReply(platform::Json::array())));
  openWatch(app);
  app.tap("xiaochedingwei");
  EXPECT_EQ(app.title(), "校车定位");
  EXPECT_TRUE(std::dynamic_pointer_cast<BussViewController>(app.topScreen()));
}

}  // namespace
