/*
 * Turns request dates into days and days into the texts the replies carry, with std::chrono
 * calendar types. parseDay reads a date, schoolDaysFor picks the Monday-to-Friday span to answer
 * for relative to today, and dayText, weekdayKey and weekNumber write a day as the replies need
 * it. Weeks are measured from their Monday via mondayOf.
 */
#include "SchoolDays.h"

#include <array>
#include <cstdio>
#include <ctime>

namespace sampleserver {
namespace {

using std::chrono::days;
using std::chrono::sys_days;

constexpr std::array<const char*, 7> kWeekdayWords = {"星期日", "星期一", "星期二", "星期三",
                                                      "星期四", "星期五", "星期六"};

sys_days mondayOf(sys_days day) {
  // iso_encoding counts Monday as 1 and Sunday as 7, so a Sunday goes back 6 days to the Monday
  // before it, not forward.
  const unsigned fromMonday = std::chrono::weekday(day).iso_encoding() - 1;
  return day - days(fromMonday);
}

}  // namespace

std::optional<sys_days> parseDay(const std::string& text) {
  int year = 0;
  unsigned month = 0;
  unsigned day = 0;
  char end = 0;
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  // A count of 3 means %c found nothing after the day. "2026-02-30" still scans here, and
  // date.ok() below rejects it.
  if (std::sscanf(text.c_str(), "%4d-%2u-%2u%c", &year, &month, &day, &end) != 3) return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(month), std::chrono::day(day)};
  if (!date.ok()) return std::nullopt;
  return sys_days(date);
}

std::vector<sys_days> schoolDaysFor(std::optional<sys_days> asked, sys_days today) {
  const sys_days thisMonday = mondayOf(today);
  sys_days first = asked.value_or(thisMonday);
  const sys_days friday = mondayOf(first) + days(4);
  std::vector<sys_days> result;
  // Accepted are days from the Monday four weeks before this one up to the Sunday four weeks after
  // this week. With this week's Monday 2026-12-14, that is 2026-11-16 through 2027-01-17.
  if (first < thisMonday - days(7 * kPlannedWeeks) || first >= thisMonday + days(7 * (kPlannedWeeks + 1))) {
    return result;
  }
  // A Saturday or Sunday lies after its week's Friday, so the loop adds nothing; a Wednesday gives
  // Wednesday, Thursday and Friday.
  for (sys_days day = first; day <= friday; day += days(1)) result.push_back(day);
  return result;
}

std::string dayText(sys_days day) {
  const std::chrono::year_month_day date(day);
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  // c_encoding counts Sunday as 0, matching kWeekdayWords, which starts on Sunday.
  return std::string(text) + " " + kWeekdayWords[std::chrono::weekday(day).c_encoding()];
}

// A Saturday or Sunday would give "6" or "7".
std::string weekdayKey(sys_days day) { return std::to_string(std::chrono::weekday(day).iso_encoding()); }

long weekNumber(sys_days day) {
  const sys_days firstMonday = sys_days(std::chrono::year(1970) / 1 / 5);
  // Both Mondays are whole weeks apart, so the division is exact. 1970-01-14, a Wednesday, has
  // Monday 1970-01-12, 7 days on, and so is week 1; days before 1970-01-05 give negative weeks.
  return static_cast<long>((mondayOf(day) - firstMonday).count() / 7);
}

sys_days localToday() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // localtime_r fills the caller's tm rather than a shared static one. tm_year counts from 1900
  // and tm_mon from 0, hence the corrections below.
  localtime_r(&now, &local);
  return sys_days(std::chrono::year(local.tm_year + 1900) / static_cast<unsigned>(local.tm_mon + 1) /
                  static_cast<unsigned>(local.tm_mday));
}

std::string localNowText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The 19 characters and the terminating NUL fit in 24.
  char text[24];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

}  // namespace sampleserver
