// The course schedules and recipes of the sample server: which school days a date asks
// for, one row per day with every key the app reads, and the refusals.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "RunningSampleServer.h"
#include "SchoolDays.h"

namespace sampleserver {
namespace {

using std::chrono::days;
using std::chrono::sys_days;

// A Wednesday.
const sys_days kToday = sys_days(std::chrono::year(2026) / 12 / 16);

std::vector<std::string> texts(const std::vector<sys_days>& list) {
  std::vector<std::string> out;
  for (const auto day : list) out.push_back(dayText(day));
  return out;
}

struct DaysCase {
  const char* what;
  std::optional<std::string> asked;
  std::vector<std::string> expected;
};

// The no-date case gives the whole week of kToday, Monday 14 to Friday 18. A dated case gives that
// day to its Friday, or nothing on a weekend. Dates are served from the Monday four weeks back
// (2026-11-16) to the Friday of the week four weeks ahead (2027-01-15). The Friday before that
// window and the Monday after it give nothing.
TEST(SchoolDays, ADateAsksForItsDayToFridayAndNoDateForThisWeek) {
  const DaysCase cases[] = {
      {"no date",
       std::nullopt,
       {"2026-12-14 星期一", "2026-12-15 星期二", "2026-12-16 星期三", "2026-12-17 星期四", "2026-12-18 星期五"}},
      {"a Thursday", "2026-12-17", {"2026-12-17 星期四", "2026-12-18 星期五"}},
      {"a Friday next year", "2027-01-01", {"2027-01-01 星期五"}},
      {"a Sunday", "2026-12-20", {}},
      {"four weeks back", "2026-11-16", {"2026-11-16 星期一", "2026-11-17 星期二", "2026-11-18 星期三",
                                         "2026-11-19 星期四", "2026-11-20 星期五"}},
      {"before the four weeks", "2026-11-13", {}},
      {"the last planned week's Friday", "2027-01-15", {"2027-01-15 星期五"}},
      {"after the four weeks", "2027-01-18", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The asked value stays empty for the no-date case. A listed date that fails to parse stops
    // the case there, so it is never mistaken for a date that asks for no days.
    std::optional<sys_days> asked;
    if (c.asked) {
      asked = parseDay(*c.asked);
      ASSERT_TRUE(asked);
    }
    // Passing kToday makes every expectation independent of the real date.
    EXPECT_EQ(texts(schoolDaysFor(asked, kToday)), c.expected);
  }
}

// Shape alone is not enough: an unpadded month, Feb 30, other separators, trailing text and the
// bare pattern all fail, while the leap day 2028-02-29 parses.
TEST(SchoolDays, OnlyARealDateInTheServersFormParses) {
  for (const char* bad : {"", "2026-2-01", "2026-02-30", "2026/12/16", "2026-12-16x", "20261216", "yyyy-MM-dd"}) {
    EXPECT_FALSE(parseDay(bad)) << bad;
  }
  EXPECT_TRUE(parseDay("2028-02-29"));
}

class ScheduleEndpointsTest : public RunningSampleServer {};

TEST_F(ScheduleEndpointsTest, SchedulesComePerClassAndDateWithEverySlot) {
  const std::string teacher = sessionOf(kTeacherPhone, "2");
  const std::string director = sessionOf(kDirectorPhone, "3");
  // The ISO encoding counts Monday as 1 and Sunday as 7, so subtracting one less lands on this
  // week's Monday, e.g. Wednesday (3) minus 2 days. It uses the server's local today, not kToday.
  const std::string monday = dayText(localToday() - days(std::chrono::weekday(localToday()).iso_encoding() - 1));

  const Json week = get("Course_getCourseList.do", {{"class_id", "302"}}, teacher);
  ASSERT_EQ(week.value("resultCode", 0), 1) << week.dump();
  ASSERT_EQ(week["root"].size(), 5u);
  // Rows carry the full dayText, with the weekday name, while requests send only its first ten
  // characters.
  EXPECT_EQ(week["root"][0]["course_date"], monday);
  for (const Json& row : week["root"]) {
    for (const char* key : {"course_id", "course_date", "breakfast", "class_one", "breakfast_after", "class_two",
                            "lunch", "siesta", "class_three"}) {
      // Every key the app reads must be present as a non-empty string, not a number or null.
      EXPECT_TRUE(row.contains(key) && row[key].is_string() && !row[key].get<std::string>().empty()) << key;
    }
  }
  // With no class_id the teacher's session gets class 302's rows, and a Monday date gives the same
  // week as no date.
  const Json ownClass = get("Course_getCourseList.do", {{"course_date", monday.substr(0, 10)}}, teacher);
  EXPECT_EQ(ownClass["root"], week["root"]);

  const Json other = get("Course_getCourseList.do", {{"class_id", "303"}, {"course_date", monday.substr(0, 10)}},
                         director);
  ASSERT_EQ(other["root"].size(), 5u);
  // A different first class on Monday shows that rows really differ per class.
  EXPECT_NE(other["root"][0]["class_one"], week["root"][0]["class_one"]);

  // These are, in order, an unknown class, a date not in the yyyy-MM-dd form, and a director
  // naming no class; each is paired with messages by index.
  const Json refusals[] = {
      get("Course_getCourseList.do", {{"class_id", "999"}}, teacher),
      get("Course_getCourseList.do", {{"class_id", "302"}, {"course_date", "12/16"}}, teacher),
      get("Course_getCourseList.do", {}, director),
  };
  const char* messages[] = {"班级不存在", "日期格式不正确", "请选择班级"};
  for (int i = 0; i < 3; ++i) {
    // The defaults differ from the expected values, so a missing key fails instead of passing.
    EXPECT_EQ(refusals[i].value("resultCode", -9), 0) << i;
    EXPECT_EQ(refusals[i].value("message", ""), messages[i]);
  }
}

TEST_F(ScheduleEndpointsTest, RecipesComeForTheKindergartenAndDifferFromOneWeekToTheNext) {
  const std::string teacher = sessionOf(kTeacherPhone, "2");
  const sys_days monday = localToday() - days(std::chrono::weekday(localToday()).iso_encoding() - 1);
  auto menusOf = [&](sys_days day) {
    return get("Recipe_getRecipeList.do", {{"kindergarten_id", "101"}, {"recipe_date", dayText(day).substr(0, 10)}},
               teacher);
  };
  const Json thisWeek = menusOf(monday);
  const Json nextWeek = menusOf(monday + days(7));
  ASSERT_EQ(thisWeek["root"].size(), 5u) << thisWeek.dump();
  ASSERT_EQ(nextWeek["root"].size(), 5u);
  EXPECT_EQ(thisWeek["root"][0]["recipe_date"], dayText(monday));
  EXPECT_NE(thisWeek["root"][0]["lunch_content"], nextWeek["root"][0]["lunch_content"]);
  EXPECT_EQ(get("Recipe_getRecipeList.do", {{"kindergarten_id", "101"}}, teacher)["root"], thisWeek["root"]);
  // Monday plus 5 days is Saturday, which gives an empty list rather than a refusal.
  EXPECT_EQ(menusOf(monday + days(5))["root"].size(), 0u);

  const Json stranger = get("Recipe_getRecipeList.do", {{"kindergarten_id", "102"}}, teacher);
  EXPECT_EQ(stranger.value("resultCode", -9), 0);
  EXPECT_EQ(stranger.value("message", ""), "幼儿园不存在");
  // Without a session the answer is resultCode -1.
  EXPECT_EQ(get("Recipe_getRecipeList.do", {{"kindergarten_id", "101"}}).value("resultCode", 0), -1);
}

}  // namespace
}  // namespace sampleserver
