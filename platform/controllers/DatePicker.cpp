#include "controllers/DatePicker.h"

#include "core/RunLoop.h"

namespace platform {

DatePicker::DatePicker(Rect frame) : View(frame), date_(RunLoop::main().now()) {}

void DatePicker::setDate(Millis date, bool /*animated*/) { date_ = date; }

void DatePicker::pick(Millis date) {
  if (minimum_ && date < *minimum_) date = *minimum_;
  if (maximum_ && date > *maximum_) date = *maximum_;
  date_ = date;
  if (onValueChanged_) {
    auto action = onValueChanged_;
    action();
  }
}

}  // namespace platform
