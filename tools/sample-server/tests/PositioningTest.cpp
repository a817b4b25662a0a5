// The sample positioning server: a watch's report of now, its paged history, and the
// school buses listed and added, over real HTTP.

#include <gtest/gtest.h>
#include <httplib.h>

#include <string>

#include "Positioning.h"
#include "RunningSampleServer.h"
#include "core/PercentEscape.h"

namespace sampleserver {
namespace {

class PositioningTest : public RunningSampleServer {
 protected:
  // This posts a form to the /User/ paths, which answer outside the "*.do" envelope. There is no
  // status or content-type check here, and a transport failure or a non-200 status gives a null
  // Json instead of a test failure.
  Json post(const std::string& action, const httplib::Params& form) {
    auto result = client_.Post("/User/" + action, form);
    if (!result || result->status != 200) return Json();
    return Json::parse(result->body);
  }
};

TEST_F(PositioningTest, AWornWatchReportsWhereItIsAndPagesItsHistory) {
  const Json now = post("GetLocation", {{"watchID", "860101"}});
  // The tests expect 10001 for a found report, 10002 for an empty or unknown watch, and 10003 for
  // a page past the history.
  ASSERT_EQ(now.value("result", 0), 10001);
  ASSERT_EQ(now["data"].size(), 1u);
  // The latitude comes back as text and is converted before comparing it within 0.02.
  const double lat = std::stod(now["data"][0]["Lat"].get<std::string>());
  EXPECT_NEAR(lat, 30.66, 0.02) << "around the kindergarten";
  EXPECT_FALSE(now["data"][0]["Address"].get<std::string>().empty());

  // Pages count from 1, and each full page holds kReportsPerPage reports.
  for (int page = 1; page <= kHistoryPages; ++page) {
    const Json history = post("GetHistoryDataMaps", {{"watchID", "880701"}, {"page", std::to_string(page)}});
    EXPECT_EQ(history.value("result", 0), 10001) << "page " << page;
    EXPECT_EQ(history["data"].size(), static_cast<std::size_t>(kReportsPerPage));
  }
  EXPECT_EQ(post("GetHistoryDataMaps", {{"watchID", "880701"}, {"page", "4"}}).value("result", 0), 10003);
  EXPECT_EQ(post("GetLocation", {{"watchID", ""}}).value("result", 0), 10002);
  EXPECT_EQ(post("GetLocation", {{"watchID", "999"}}).value("result", 0), 10002);
}

TEST_F(PositioningTest, ADirectorListsTheBusesAndAnAddedOneIsKept) {
  const std::string session = sessionOf(kDirectorPhone, "3");
  const Json before = get("Class_getSchoolBusList.do", {}, session);
  ASSERT_EQ(before.value("resultCode", 0), 1);
  const std::size_t count = before["root"].size();
  EXPECT_GE(count, 3u);
  // The values are escaped once here; the client escapes the query again, and the list answers the
  // plate unescaped.
  const httplib::Params form = {{"school_bus_number", platform::escapeForURL("4号线")},
                                {"license_plate", platform::escapeForURL("川A·Q2008")},
                                {"gps_id", "880704"}};
  EXPECT_EQ(get("Class_addSchoolBus.do", form, session).value("resultCode", 0), 1);
  // Sending the same form again is refused by plate, and the count check below shows it added
  // nothing.
  EXPECT_EQ(get("Class_addSchoolBus.do", form, session).value("message", ""), "车牌号已存在");
  const Json after = get("Class_getSchoolBusList.do", {}, session);
  ASSERT_EQ(after["root"].size(), count + 1);
  EXPECT_EQ(after["root"].back().value("license_plate", ""), "川A·Q2008");
  // The added bus's gps_id becomes a watch that the positioning side can locate.
  EXPECT_EQ(post("GetLocation", {{"watchID", "880704"}}).value("result", 0), 10001) << "the new bus's device";
}

}  // namespace
}  // namespace sampleserver
