/*
 * Builds the date panel as a fixed stack of an orange title, a wheel and two buttons, and keeps
 * timeStr and weekStr in step with the wheel. stringFromDate formats a day and, as a side effect,
 * refreshes weekStr. dateChange calls it on each wheel change. sure and cancel forward to the weak
 * delegate; the panel never closes itself.
 */
#include "ui/TImeTableViewCell.h"

#include <array>
#include <cstdio>
#include <ctime>
#include <utility>

#include "core/DebugLog.h"
#include "views/Button.h"
#include "views/Label.h"
#include "ui/Palette.h"

namespace {

// Weekday names by the weekday number (0 is Sunday), as formatted in Chinese.
constexpr std::array<const char*, 7> kChineseWeekdays = {"星期日", "星期一", "星期二", "星期三",
                                                         "星期四", "星期五", "星期六"};

// Weekday names as a Chinese or an English device formats them, with their word.
constexpr std::array<std::pair<const char*, const char*>, 14> kWeekdayWords = {{
    {"星期一", "星期一"}, {"Monday", "星期一"},   {"星期二", "星期二"}, {"Tuesday", "星期二"},
    {"星期三", "星期三"}, {"Wednesday", "星期三"}, {"星期四", "星期四"}, {"Thursday", "星期四"},
    {"星期五", "星期五"}, {"Friday", "星期五"},   {"星期六", "星期六"}, {"Saturday", "星期六"},
    {"星期日", "星期日"}, {"Sunday", "星期日"},
}};

// Uses floor division so dates before 1970 fall into the right second. For -1500 ms, -1500 / 1000
// is -1, and the remainder -500 lowers it to -2. For -1000 ms, the remainder is 0, so it stays at
// -1.
std::tm localDay(platform::Millis date) {
  // Whole seconds, rounded down also before 1970.
  std::time_t seconds = static_cast<std::time_t>(date / 1000 - (date % 1000 < 0 ? 1 : 0));
  std::tm day{};
  // localtime_r converts in the device's time zone into a struct this function owns.
  localtime_r(&seconds, &day);
  return day;
}

std::shared_ptr<platform::Button> panelButton(const std::string& title, platform::Rect frame) {
  auto button = std::make_shared<platform::Button>(platform::ButtonType::custom, frame);
  button->setBackgroundColor(kBrandOrange);
  button->setTitle(title);
  button->setTitleColor(platform::Color::white());
  button->titleLabel()->setFont(platform::Font::system(15));
  return button;
}

}  // namespace

TImeTableViewCell::TImeTableViewCell(platform::Rect frame) : platform::View(frame) {
  const double w = frame.width();

  // The title fills 0 to 37, the wheel 37 to 253, and the buttons 253 to 293.
  auto title = std::make_shared<platform::Label>(platform::Rect{0, 0, w, kTitleHeight});
  title->setText("选择日期");
  title->setFont(platform::Font::system(17));
  title->setTextColor(platform::Color::white());
  title->setTextAlignment(platform::TextAlignment::center);
  title->setBackgroundColor(kBrandOrange);
  addSubview(title);

  auto wheel = std::make_shared<platform::DatePicker>(platform::Rect{0, kTitleHeight, w, kWheelHeight});
  wheel->setMode(platform::DatePickerMode::date);
  wheel->setLocaleIdentifier("zh_CN");
  wheel->setBackgroundColor(platform::Color::white());
  // timeStr and weekStr start from the wheel's initial date, so sure works before any change.
  timeStr = stringFromDate(wheel->date());
  std::weak_ptr<platform::DatePicker> weakWheel = wheel;
  // The closure holds the wheel weakly and reaches the panel through the wheel's superview, so it
  // only fires into the panel while the wheel is its direct subview.
  wheel->setOnValueChanged([weakWheel] {
    auto w = weakWheel.lock();
    if (auto panel = w ? std::dynamic_pointer_cast<TImeTableViewCell>(w->superview()) : nullptr) panel->dateChange();
  });
  addSubview(wheel);
  picker = wheel;

  const double buttonsY = kTitleHeight + kWheelHeight;
  auto sureButton = panelButton("确认", {0, buttonsY, w / 2, kButtonHeight});
  // Each button finds the panel through its superview, like the wheel does.
  sureButton->addTarget(this, "sure:", [](platform::Control& c) {
    if (auto panel = std::dynamic_pointer_cast<TImeTableViewCell>(c.superview())) panel->sure();
  });
  addSubview(sureButton);
  auto cancelButton = panelButton("取消", {w / 2, buttonsY, w / 2, kButtonHeight});
  cancelButton->addTarget(this, "cancel:", [](platform::Control& c) {
    if (auto panel = std::dynamic_pointer_cast<TImeTableViewCell>(c.superview())) panel->cancel();
  });
  addSubview(cancelButton);

  // A 1 pt white line at the middle separates the two buttons.
  auto divider = std::make_shared<platform::View>(platform::Rect{w / 2, buttonsY, 1, kButtonHeight});
  divider->setBackgroundColor(platform::Color::white());
  addSubview(divider);
}

std::string TImeTableViewCell::stringFromDate(platform::Millis date) {
  std::tm day = localDay(date);
  char text[48];
  // The tm fields count years from 1900 and months from 0. A tm_mon of 2 and a tm_mday of 5 print
  // as 03 and 05.
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", day.tm_year + 1900, day.tm_mon + 1, day.tm_mday);
  // tm_wday runs from 0 to 6 with 0 for Sunday, and % 7 keeps the index inside the table.
  const std::string weekday = kChineseWeekdays[static_cast<std::size_t>(day.tm_wday % 7)];
  platform::debugLog("weekday " + weekday);
  // The table maps every Chinese name to itself, so weekStr always gets a value here.
  weekStr = cTransformFromE(weekday);
  return text;
}

std::optional<std::string> TImeTableViewCell::cTransformFromE(const std::string& weekdayName) {
  // The comparison is an exact, case-sensitive match over the 14 pairs, so "monday" gives no
  // value.
  for (const auto& [name, word] : kWeekdayWords) {
    if (weekdayName == name) return std::string(word);
  }
  return std::nullopt;
}

void TImeTableViewCell::dateChange() {
  // If the wheel is gone, timeStr keeps its last value.
  if (auto wheel = picker.lock()) timeStr = stringFromDate(wheel->date());
}

void TImeTableViewCell::sure() {
  // Sends timeStr as it stood after the last wheel change, or the initial day if the wheel never
  // moved.
  if (auto owner = delegata.lock()) owner->sureData(timeStr);
}

void TImeTableViewCell::cancel() {
  if (auto owner = delegata.lock()) owner->cancel();
}
