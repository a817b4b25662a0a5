/*
 * Tests the TImeTableViewCell date panel: a zh_CN date wheel that updates timeStr and weekStr as
 * it turns, with buttons that report to a TimeTableViewDelegata. The fixture switches TZ to UTC+8
 * and starts the virtual clock 12 hours past its default start. TearDown puts TZ back as it was.
 */
#include "ui/TImeTableViewCell.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "UiTestSupport.h"

namespace ui_testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct PanelOwner : TimeTableViewDelegata {
  void sureData(const std::string& day) override { sure.push_back(day); }
  void cancel() override { ++cancels; }
  std::vector<std::string> sure;
  int cancels = 0;
};

// One hour in milliseconds, the unit RunLoop and the picker use.
constexpr platform::Millis kHour = 3600 * 1000;
// 2017-01-01 00:00 UTC.
constexpr platform::Millis kNewYear2017 = 1483228800000;

// The device's time zone is UTC+8 in these tests.
class TimePanelTest : public UiTest {
 protected:
  void SetUp() override {
    // Saving TZ, including whether it was set at all, lets TearDown restore it exactly or unset
    // it.
    if (const char* tz = std::getenv("TZ")) savedTz = tz;
    // In POSIX TZ syntax "CST-8" is eight hours east of UTC. tzset makes local-time conversions
    // see the change.
    setenv("TZ", "CST-8", 1);
    tzset();
    // 20:00 UTC is already the next day in UTC+8.
    clock = std::make_shared<platform::VirtualClock>(platform::VirtualClock::kDefaultStart + 12 * kHour);
    // The clock is replaced before UiTest::SetUp because that call resets the run loop with clock.
    UiTest::SetUp();
    panel = std::make_shared<TImeTableViewCell>(platform::Rect{15, 0, 290, 293});
    panel->delegata = owner;
  }
  void TearDown() override {
    if (savedTz) {
      setenv("TZ", savedTz->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
    UiTest::TearDown();
  }
  // Taps the first subview whose visible text equals title. A missing button is a non-fatal
  // failure, so the test goes on.
  void tap(const std::string& title) {
    for (const auto& v : panel->subviews()) {
      if (v->visibleText() == title) {
        panel->deliverTap(v->center());
        return;
      }
    }
    ADD_FAILURE() << "no button " << title;
  }

  std::optional<std::string> savedTz;
  std::shared_ptr<TImeTableViewCell> panel;
  std::shared_ptr<PanelOwner> owner = std::make_shared<PanelOwner>();
};

TEST_F(TimePanelTest, StartsAtTodayInTheDevicesTimeZone) {
  EXPECT_EQ(panel->timeStr, "2026-12-13");
  EXPECT_EQ(panel->weekStr, "星期日");
  auto wheel = panel->picker.lock();
  ASSERT_TRUE(wheel);
  EXPECT_EQ(wheel->mode(), platform::DatePickerMode::date);
  EXPECT_EQ(wheel->localeIdentifier(), "zh_CN");
  // The wheel is 216 high and sits under a 37-high title row, at the panel's full 290 width.
  EXPECT_EQ(wheel->frame(), (platform::Rect{0, 37, 290, 216}));
  EXPECT_THAT(panel->visibleTexts(), ElementsAre("选择日期", "确认", "取消"));
}

TEST_F(TimePanelTest, WheelSetsBothStringsAndConfirmSendsTheDay) {
  const char* words[] = {"星期日", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"};
  for (int day = 0; day < 7; ++day) {
    SCOPED_TRACE(day);
    // Each pick is at 02:00 UTC, which is 10:00 the same day in UTC+8. Day 0, 1 January 2017, is a
    // Sunday.
    panel->picker.lock()->pick(kNewYear2017 + day * 24 * kHour + 2 * kHour);
    EXPECT_EQ(panel->timeStr, "2017-01-0" + std::to_string(day + 1));
    EXPECT_EQ(panel->weekStr, words[day]);
  }
  panel->picker.lock()->pick(kNewYear2017 - kHour);  // 07:00 on 1 January in UTC+8
  tap("确认");
  EXPECT_THAT(owner->sure, ElementsAre("2017-01-01"));
  EXPECT_EQ(panel->weekStr, "星期日");
  EXPECT_EQ(owner->cancels, 0);
}

TEST_F(TimePanelTest, CancelKeepsTheNewDay) {
  // Picking alone updates timeStr; cancel only reports, and the new day stays.
  panel->picker.lock()->pick(kNewYear2017 + 2 * kHour);
  tap("取消");
  EXPECT_EQ(owner->cancels, 1);
  EXPECT_THAT(owner->sure, IsEmpty());
  EXPECT_EQ(panel->timeStr, "2017-01-01");
}

TEST_F(TimePanelTest, WeekdayWordsComeFromChineseOrEnglishNames) {
  EXPECT_EQ(TImeTableViewCell::cTransformFromE("Monday"), "星期一");
  EXPECT_EQ(TImeTableViewCell::cTransformFromE("星期三"), "星期三");
  EXPECT_EQ(TImeTableViewCell::cTransformFromE("Sunday"), "星期日");
  // A name that is neither a listed English name nor a Chinese one gives no result, while a
  // Chinese name passes through unchanged.
  EXPECT_EQ(TImeTableViewCell::cTransformFromE("lundi"), std::nullopt);
  EXPECT_EQ(panel->stringFromDate(-1), "1970-01-01") << "the last millisecond of 1969 UTC is 1 January in UTC+8";
  // stringFromDate also sets weekStr: 1 January 1970 was a Thursday.
  EXPECT_EQ(panel->weekStr, "星期四");
}

}  // namespace
}  // namespace ui_testing
