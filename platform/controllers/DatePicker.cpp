/*
 * Implements the picker's text entry and display. pickText parses a day, a time or both, checks
 * that the mode shows those parts and merges them into the current date's local calendar fields.
 * It converts back with mktime and rejects any text that mktime had to adjust. pick clamps to the
 * limits and fires value-changed, while setDate stores the date without either. shownText formats
 * the local date in the mode's form.
 */
#include "controllers/DatePicker.h"

#include <charconv>
#include <cstdio>
#include <ctime>

#include "core/RunLoop.h"

namespace platform {

namespace {

struct DateParts {
  std::optional<std::tm> day;   // year, month, day
  std::optional<std::tm> time;  // hour, minute
};

// The whole of `s` as a number of exactly `digits` digits.
std::optional<int> digitsOf(std::string_view s, std::size_t digits) {
  // The exact length keeps a value like "202" out of a 4-digit field. The leading '-' check stops
  // from_chars from taking a negative such as "-5" as two digits.
  if (s.size() != digits || s.front() == '-') return std::nullopt;
  int value = 0;
  auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (error != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

std::optional<std::tm> dayOf(std::string_view s) {
  // Only the fixed yyyy-MM-dd shape is taken, and ranges are not checked here. A year 2000 becomes
  // tm_year 100 and month 03 becomes tm_mon 2; mktime later catches impossible days.
  if (s.size() != 10 || s[4] != '-' || s[7] != '-') return std::nullopt;
  auto year = digitsOf(s.substr(0, 4), 4), month = digitsOf(s.substr(5, 2), 2), day = digitsOf(s.substr(8, 2), 2);
  if (!year || !month || !day) return std::nullopt;
  std::tm t{};
  t.tm_year = *year - 1900;
  t.tm_mon = *month - 1;
  t.tm_mday = *day;
  return t;
}

std::optional<std::tm> timeOf(std::string_view s) {
  if (s.size() != 5 || s[2] != ':') return std::nullopt;
  auto hour = digitsOf(s.substr(0, 2), 2), minute = digitsOf(s.substr(3, 2), 2);
  if (!hour || !minute) return std::nullopt;
  std::tm t{};
  t.tm_hour = *hour;
  t.tm_min = *minute;
  return t;
}

std::optional<DateParts> partsOf(std::string_view text) {
  // A space means both a day and a time. Both halves must parse, so a day followed by a space and
  // nothing else fails instead of falling back to a day alone.
  auto space = text.find(' ');
  if (space != std::string_view::npos) {
    auto day = dayOf(text.substr(0, space));
    auto time = timeOf(text.substr(space + 1));
    if (!day || !time) return std::nullopt;
    return DateParts{day, time};
  }
  if (auto day = dayOf(text)) return DateParts{day, std::nullopt};
  if (auto time = timeOf(text)) return DateParts{std::nullopt, time};
  return std::nullopt;
}

// Rounds toward negative infinity: floorDiv(-1500, 1000) is -2 where plain division gives -1.
// Dates before the epoch therefore get the right second.
Millis floorDiv(Millis a, Millis b) { return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0); }

std::tm localPartsOf(Millis date) {
  std::time_t seconds = static_cast<std::time_t>(floorDiv(date, 1000));
  std::tm t{};
  localtime_r(&seconds, &t);
  return t;
}

}  // namespace

DatePicker::DatePicker(Rect frame) : View(frame), date_(RunLoop::main().now()) {}

void DatePicker::setDate(Millis date, bool /*animated*/) { date_ = date; }

void DatePicker::pick(Millis date) {
  // The minimum is applied first, so if the limits cross, the date always ends at the maximum.
  if (minimum_ && date < *minimum_) date = *minimum_;
  if (maximum_ && date > *maximum_) date = *maximum_;
  date_ = date;
  if (onValueChanged_) {
    // Calls a copy, so the action may replace or clear onValueChanged_ while it runs.
    auto action = onValueChanged_;
    action();
  }
}

bool DatePicker::pickText(std::string_view text) {
  auto parts = partsOf(text);
  if (!parts) return false;
  // The wheels of a day have no hour, those of a time no day.
  const bool showsDay = mode_ == DatePickerMode::date || mode_ == DatePickerMode::dateAndTime;
  const bool showsTime = mode_ != DatePickerMode::date;
  if ((parts->day && !showsDay) || (parts->time && !showsTime)) return false;
  std::tm wanted = localPartsOf(date_);
  // Keeps the current sub-second part, always non-negative. A date_ of -1500 gives -2000 seconds'
  // worth plus millis 500.
  Millis millis = date_ - floorDiv(date_, 1000) * 1000;
  if (parts->day) {
    wanted.tm_year = parts->day->tm_year;
    wanted.tm_mon = parts->day->tm_mon;
    wanted.tm_mday = parts->day->tm_mday;
  }
  if (parts->time) {
    wanted.tm_hour = parts->time->tm_hour;
    wanted.tm_min = parts->time->tm_min;
    wanted.tm_sec = 0;
    // A typed time also drops the sub-second part, so the date lands exactly on the minute.
    millis = 0;
  }
  // Lets mktime decide whether daylight saving applies to the wanted local time.
  wanted.tm_isdst = -1;
  std::tm made = wanted;
  std::time_t seconds = std::mktime(&made);
  // mktime moves a day or time that does not exist (30 February, 25:00, a skipped hour).
  if (seconds == -1 || made.tm_year != wanted.tm_year || made.tm_mon != wanted.tm_mon ||
      made.tm_mday != wanted.tm_mday || made.tm_hour != wanted.tm_hour || made.tm_min != wanted.tm_min) {
    return false;
  }
  // The merged seconds are scaled back to milliseconds, and pick then applies the limits and fires
  // value-changed.
  pick(static_cast<Millis>(seconds) * 1000 + millis);
  return true;
}

std::string DatePicker::textForms() const {
  switch (mode_) {
    case DatePickerMode::date:
      return "yyyy-MM-dd";
    case DatePickerMode::time:
    case DatePickerMode::countDownTimer:
      return "HH:mm";
    case DatePickerMode::dateAndTime:
      break;
  }
  // Date-and-time mode leaves the switch to name all three forms pickText accepts.
  return "yyyy-MM-dd, HH:mm or \"yyyy-MM-dd HH:mm\"";
}

std::string DatePicker::shownText() const {
  std::tm t = localPartsOf(date_);
  char text[64];
  switch (mode_) {
    case DatePickerMode::date:
      std::snprintf(text, sizeof text, "%04d-%02d-%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
      break;
    case DatePickerMode::time:
    case DatePickerMode::countDownTimer:
      std::snprintf(text, sizeof text, "%02d:%02d", t.tm_hour, t.tm_min);
      break;
    case DatePickerMode::dateAndTime:
      std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                    t.tm_hour, t.tm_min);
      break;
  }
  return text;
}

}  // namespace platform
