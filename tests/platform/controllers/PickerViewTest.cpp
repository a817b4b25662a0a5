// Picker wheels: the list picker's rows and chosen row, and both kinds of wheel read and
// turned by the driver as a person would.
#include "controllers/PickerView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "controllers/DatePicker.h"
#include "core/RunLoop.h"
#include "reader/ActionError.h"
#include "testing/Driver.h"

namespace platform::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Two wheels: the classes and the half of the day.
class ClassWheels : public PickerViewDataSource, public PickerViewDelegate {
 public:
  // One wheel for each list in rows.
  int numberOfComponents(PickerView&) override { return static_cast<int>(rows.size()); }
  int numberOfRowsInComponent(PickerView&, int component) override {
    return static_cast<int>(rows[static_cast<std::size_t>(component)].size());
  }
  std::optional<std::string> titleForRow(PickerView&, int row, int component) override {
    return rows[static_cast<std::size_t>(component)][static_cast<std::size_t>(row)];
  }
  // Writes each turn as component:row; for example, 1:1 is 下午.
  void didSelectRow(PickerView&, int row, int component) override {
    turns.push_back(std::to_string(component) + ":" + std::to_string(row));
  }

  // Three classes on wheel 0 and two halves of the day on wheel 1. Tests change these lists and
  // then reload.
  std::vector<std::vector<std::string>> rows{{"小一班", "小二班", "大一班"}, {"上午", "下午"}};
  std::vector<std::string> turns;
};

TEST(PickerViewTest, AReloadKeepsTheChosenRowsWithinTheNewCountsAndCodeChoosesSilently) {
  auto wheels = std::make_shared<ClassWheels>();
  PickerView picker;
  EXPECT_EQ(picker.numberOfComponents(), 0) << "no data source, no wheels";
  picker.setDataSource(wheels);
  picker.setDelegate(wheels);
  // Counts are read only at a reload; before it, the picker has no wheels.
  picker.reloadAllComponents();
  EXPECT_EQ(picker.numberOfComponents(), 2);
  EXPECT_THAT(picker.selectedTitles(), ElementsAre("小一班", "上午")) << "each wheel starts on its first row";

  picker.selectRow(2, 0);
  picker.selectRow(5, 1);  // no such row: ignored
  EXPECT_THAT(picker.selectedTitles(), ElementsAre("大一班", "上午"));
  EXPECT_TRUE(wheels->turns.empty()) << "choosing from code tells nobody";

  // Row 3 is past the three classes, so the pick fails and nobody is told.
  EXPECT_FALSE(picker.pick(3, 0));
  EXPECT_TRUE(picker.pick(1, 1));
  EXPECT_TRUE(picker.pick(1, 1));
  EXPECT_THAT(wheels->turns, ElementsAre("1:1", "1:1")) << "a turn back to the same row is still a turn";

  wheels->rows[0] = {"中班"};
  EXPECT_EQ(picker.numberOfRowsInComponent(0), 3) << "counts change at a reload";
  picker.reloadComponent(0);
  // The chosen row 2 is past the one row left, so the reload puts the wheel back on row 0.
  EXPECT_EQ(picker.selectedRowInComponent(0), 0);
  wheels->rows[1].clear();
  picker.reloadAllComponents();
  EXPECT_EQ(picker.selectedRowInComponent(1), -1) << "an empty wheel has no chosen row";
  // The empty wheel has no title, so only one entry remains.
  EXPECT_THAT(picker.selectedTitles(), ElementsAre("中班"));
}

// The device's time zone for a test: China, eight hours ahead of UTC, no summer time.
class ChinaTime {
 public:
  // Saves any TZ so the destructor can put it back. CST-8 puts local time eight hours ahead of
  // UTC, and tzset makes the C library read the new value.
  ChinaTime() {
    if (const char* tz = std::getenv("TZ")) saved_ = tz;
    setenv("TZ", "CST-8", 1);
    tzset();
  }
  ~ChinaTime() {
    if (saved_) {
      setenv("TZ", saved_->c_str(), 1);
    } else {
      // TZ was unset before, so it is removed again rather than left as CST-8.
      unsetenv("TZ");
    }
    tzset();
  }
  // Not copyable, so the saved zone is restored only once.
  ChinaTime(const ChinaTime&) = delete;
  ChinaTime& operator=(const ChinaTime&) = delete;

 private:
  std::optional<std::string> saved_;
};

// A screen with the class wheels above a date wheel; the date wheel's changes counted.
class WheelsApp : public ApplicationDelegate {
 public:
  bool didFinishLaunching() override {
    auto screen = std::make_shared<ViewController>();
    classWheel = std::make_shared<PickerView>(Rect{0, 64, 375, 216});
    classWheel->setDataSource(wheels);
    classWheel->setDelegate(wheels);
    screen->view()->addSubview(classWheel);
    dateWheel = std::make_shared<DatePicker>(Rect{0, 300, 375, 216});
    dateWheel->setMode(DatePickerMode::date);
    // The latest date is the virtual clock's time at launch, so any later day springs back to the
    // launch day.
    dateWheel->setMaximumDate(RunLoop::main().now());
    // Counts every value change, including a turn the wheel springs back from.
    dateWheel->setOnValueChanged([this] { ++dateChanges; });
    screen->view()->addSubview(dateWheel);
    window_ = std::make_shared<Window>();
    window_->setRootViewController(screen);
    window_->makeKeyAndVisible();
    return true;
  }

  std::shared_ptr<ClassWheels> wheels = std::make_shared<ClassWheels>();
  std::shared_ptr<PickerView> classWheel;
  std::shared_ptr<DatePicker> dateWheel;
  int dateChanges = 0;

 private:
  std::shared_ptr<Window> window_;
};

class WheelsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(driver.launch([] { return std::make_shared<WheelsApp>(); })); }
  WheelsApp& app() { return *driver.delegate<WheelsApp>(); }

  // Declared before driver, so the zone is set before the driver starts and restored only after
  // the driver is destroyed.
  ChinaTime chinaTime;
  Driver driver{DriverOptions{{375, 667}, false}};  // starts at 2026-12-12 16:00 in China
};

TEST_F(WheelsTest, TheDriverTurnsAListWheelByARowsTextAndReadsTheChosenRows) {
  EXPECT_EQ(driver.screenText(), "wheel: 小一班 | 上午\nwheel: 2026-12-12\n");
  EXPECT_EQ(driver.wheelRow(), "小一班 | 上午") << "the first wheel";

  driver.turnWheel("下午");
  driver.turnWheel("大一班");
  EXPECT_EQ(driver.wheelRow(), "大一班 | 下午");
  // Each text was found in one wheel: 下午 is row 1 of wheel 1, and 大一班 is row 2 of wheel 0.
  EXPECT_THAT(app().wheels->turns, ElementsAre("1:1", "0:2"));
  EXPECT_TRUE(driver.shows("大一班")) << "a chosen row is read as any text";
}

TEST_F(WheelsTest, TheDriverTurnsADateWheelByItsTextOrToADate) {
  const Millis start = app().dateWheel->date();
  driver.turnWheel("2017-01-01");
  EXPECT_EQ(app().dateWheel->shownText(), "2017-01-01");
  EXPECT_EQ(app().dateWheel->date(), 1483257600000) << "the time of day stays: 16:00 in China";
  // 86,400,000 ms is one whole day, so this is the day before launch.
  driver.turnWheel(start - 86400000);
  EXPECT_EQ(app().dateWheel->shownText(), "2026-12-11");
  driver.turnWheel("2030-06-01");
  EXPECT_EQ(app().dateWheel->shownText(), "2026-12-12") << "the wheel springs back to its latest day";
  // All three turns count, including the one past the maximum.
  EXPECT_EQ(app().dateChanges, 3);
  EXPECT_THAT(driver.screenText(), HasSubstr("wheel: 2026-12-12\n"));

  app().dateWheel->setMode(DatePickerMode::dateAndTime);
  driver.turnWheel("2017-01-01");
  driver.turnWheel("09:30");
  // The 16:00 value above minus this one is 23,400,000 ms, six and a half hours: 16:00 back to
  // 09:30 on the same day.
  EXPECT_EQ(app().dateWheel->date(), 1483234200000) << "a time keeps the day";
  driver.turnWheel("2017-01-02 10:45");
  EXPECT_EQ(app().dateWheel->shownText(), "2017-01-02 10:45");
}

TEST_F(WheelsTest, ATurnWithNoSuchRowOrWithNoWheelOpenFails) {
  struct Case {
    DatePickerMode mode;
    std::string text;
    std::string reason;
  };
  const auto day = DatePickerMode::date;
  const auto time = DatePickerMode::time;
  // A wheel of days takes only yyyy-MM-dd; a wheel of times or a countdown takes only HH:mm. Any
  // text the wheel cannot show, or a day that does not exist, fails with a reason naming the
  // format.
  const Case cases[] = {
      {day, "中班", "no open picker wheel has a row reading \"中班\" (the date wheel takes yyyy-MM-dd)"},
      {day, "2017-02-30", "no open picker wheel has a row reading \"2017-02-30\" (the date wheel takes yyyy-MM-dd)"},
      {day, "2017-1-1", "no open picker wheel has a row reading \"2017-1-1\" (the date wheel takes yyyy-MM-dd)"},
      {day, "24:00", "no open picker wheel has a row reading \"24:00\" (the date wheel takes yyyy-MM-dd)"},
      // What a wheel of days cannot show, nor one of times.
      {day, "13:00", "no open picker wheel has a row reading \"13:00\" (the date wheel takes yyyy-MM-dd)"},
      {day, "2017-01-01 13:00",
       "no open picker wheel has a row reading \"2017-01-01 13:00\" (the date wheel takes yyyy-MM-dd)"},
      {time, "2017-01-01", "no open picker wheel has a row reading \"2017-01-01\" (the date wheel takes HH:mm)"},
      {DatePickerMode::countDownTimer, "2017-01-01 13:00",
       "no open picker wheel has a row reading \"2017-01-01 13:00\" (the date wheel takes HH:mm)"},
  };
  const Millis start = app().dateWheel->date();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The mode changes between cases, so each text is tried against the wheel named in its reason.
    app().dateWheel->setMode(c.mode);
    try {
      driver.turnWheel(c.text);
      ADD_FAILURE() << "turned";
    } catch (const reader::ActionError& e) {
      EXPECT_EQ(e.reason(), c.reason);
    }
  }
  // No failed turn moved either wheel or told anyone.
  EXPECT_EQ(app().dateWheel->date(), start);
  EXPECT_EQ(app().dateChanges, 0);
  EXPECT_TRUE(app().wheels->turns.empty());

  auto cover = std::make_shared<View>(Rect{0, 0, 375, 667});
  driver.window()->addSubview(cover);
  // The full-screen view laid over the window keeps the driver from reaching the wheels.
  EXPECT_THROW(driver.turnWheel("大一班"), reader::ActionError) << "a covered wheel cannot be turned";
  cover->removeFromSuperview();

  app().classWheel->setHidden(true);
  app().dateWheel->removeFromSuperview();
  // With one wheel hidden and the other gone, there is nothing open to read.
  EXPECT_EQ(driver.wheelRow(), std::nullopt);
  try {
    driver.turnWheel("大一班");
    ADD_FAILURE() << "turned a hidden wheel";
  } catch (const reader::ActionError& e) {
    EXPECT_EQ(e.reason(), "no picker wheel is open to turn");
  }
}

}  // namespace
}  // namespace platform::testing
