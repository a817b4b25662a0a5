#pragma once
// Which school days a schedule or recipe request is answered for. The sample
// kindergarten keeps its plans for four weeks either side of today: without a date the
// answer is this week's Monday to Friday; with a date, that day and the school days
// after it up to its week's Friday (nothing for a Saturday or a Sunday, nothing outside
// the four weeks).

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace sampleserver {

inline constexpr int kPlannedWeeks = 4;

// "yyyy-MM-dd" as a day; none for any other text or an impossible date.
std::optional<std::chrono::sys_days> parseDay(const std::string& text);

// The days to answer for; `asked` is the request's date, none when it sent none.
// Throws nothing; an unreadable date is the caller's to refuse (parseDay first).
std::vector<std::chrono::sys_days> schoolDaysFor(std::optional<std::chrono::sys_days> asked,
                                                 std::chrono::sys_days today);

// The day as the server writes it: "2026-12-14 星期一".
std::string dayText(std::chrono::sys_days day);
// "1" (Monday) to "5" (Friday) for a school day.
std::string weekdayKey(std::chrono::sys_days day);
// How many whole weeks `day`'s week is after the week of 1970-01-05 (a Monday).
long weekNumber(std::chrono::sys_days day);

// Today in the server's time zone.
std::chrono::sys_days localToday();
// Now in the server's time zone: "2026-12-14 08:30:05".
std::string localNowText();

}  // namespace sampleserver
