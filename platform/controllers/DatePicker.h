#pragma once
// The wheel date picker. Its date starts at the run loop clock's now; the app sets the
// mode, the locale and the limits. Setting the date from code is silent; a person
// turning the wheel (pick) moves it within the limits and fires value-changed.
//
// As text, in the device's time zone: yyyy-MM-dd is a day, HH:mm a time of day,
// "yyyy-MM-dd HH:mm" both. The wheels show the date in the form of their mode (a day in
// date mode, a time in time and count-down modes, both in date-and-time mode), and a
// person turns them to what they show: a day in date mode, a time in time and
// count-down modes, any of the three forms in date-and-time mode. The parts a text
// leaves out keep their value, and a time sets the seconds to 0.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/Clock.h"
#include "views/View.h"

namespace platform {

enum class DatePickerMode { time, date, dateAndTime, countDownTimer };

class DatePicker : public View {
 public:
  explicit DatePicker(Rect frame = {});
  std::string className() const override { return "UIDatePicker"; }

  DatePickerMode mode() const { return mode_; }
  void setMode(DatePickerMode m) { mode_ = m; }
  // Empty: the device's own locale.
  const std::string& localeIdentifier() const { return locale_; }
  void setLocaleIdentifier(std::string id) { locale_ = std::move(id); }

  // Milliseconds since the epoch, as the run loop's clock counts.
  Millis date() const { return date_; }
  void setDate(Millis date, bool animated = false);
  const std::optional<Millis>& minimumDate() const { return minimum_; }
  void setMinimumDate(std::optional<Millis> d) { minimum_ = d; }
  const std::optional<Millis>& maximumDate() const { return maximum_; }
  void setMaximumDate(std::optional<Millis> d) { maximum_ = d; }

  void setOnValueChanged(std::function<void()> action) { onValueChanged_ = std::move(action); }

  // A person turns the wheel to `date`: clamped to the limits, then value-changed.
  void pick(Millis date);
  // A person turns the wheels to what `text` reads (see above), then as pick. False, and
  // nothing moves, when `text` is in none of the forms the mode shows or names no such
  // day or time.
  bool pickText(std::string_view text);
  // The forms pickText takes in this mode, for a person: "yyyy-MM-dd", "HH:mm", or all three.
  std::string textForms() const;
  // The date as the wheels show it.
  std::string shownText() const;

 private:
  DatePickerMode mode_ = DatePickerMode::dateAndTime;
  std::string locale_;
  Millis date_;
  std::optional<Millis> minimum_;
  std::optional<Millis> maximum_;
  std::function<void()> onValueChanged_;
};

}  // namespace platform
