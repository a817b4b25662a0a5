#pragma once
// The date-choosing panel: an orange title strip "选择日期", a wheel date picker and the
// buttons "确认" and "取消". It always holds the wheel's day as "yyyy-MM-dd" in the
// device's time zone (`timeStr`) and as a Chinese weekday word (`weekStr`), from
// today on; the owner shows it in a popup and closes that popup itself.

#include <memory>
#include <optional>
#include <string>

#include "controllers/DatePicker.h"
#include "core/Clock.h"
#include "views/View.h"

class TimeTableViewDelegata {
 public:
  virtual ~TimeTableViewDelegata() = default;
  // "确认" with the chosen day.
  virtual void sureData(const std::string& timeStr) = 0;
  // "取消"; the chosen day stays as the wheel left it.
  virtual void cancel() = 0;
};

class TImeTableViewCell : public platform::View {
 public:
  static constexpr double kTitleHeight = 37;
  static constexpr double kWheelHeight = 216;
  static constexpr double kButtonHeight = 40;

  explicit TImeTableViewCell(platform::Rect frame);

  // "yyyy-MM-dd" of `date` in the device's time zone; also sets `weekStr` from the
  // day's weekday number, so the word does not depend on the device's language.
  std::string stringFromDate(platform::Millis date);
  // The Chinese weekday word for a weekday name in Chinese or English, else none.
  static std::optional<std::string> cTransformFromE(const std::string& weekdayName);

  // The wheel's value-changed action, and the buttons' actions.
  void dateChange();
  void sure();
  void cancel();

  std::weak_ptr<platform::DatePicker> picker;
  std::weak_ptr<TimeTableViewDelegata> delegata;
  std::string timeStr;
  std::optional<std::string> weekStr;
};
