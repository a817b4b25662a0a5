/*
 * Exercises five small UI pieces on the virtual clock and 320 x 568 screen that UiTest sets up:
 * FreeButton layout, TextFrame measurement, the ViewFrame shortcuts, how the student cell looks
 * for each status, and pausing and resuming timers. The table-driven tests label each row with
 * SCOPED_TRACE, so a failure names the case that broke.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "UiTestSupport.h"
#include "core/Timer.h"
#include "ui/ClassCollectionViewCell.h"
#include "ui/FreeButton.h"
#include "ui/SafeTransferCollectionViewCell.h"
#include "ui/TextFrame.h"
#include "ui/TimerPause.h"
#include "ui/ViewFrame.h"

namespace ui_testing {
namespace {

using platform::Color;
using platform::Rect;

// Each of the four values may be off by up to 0.01. This lets expected values rounded to two
// decimals, such as 61.67, match the thirds the layout computes.
void expectRectNear(const Rect& actual, const Rect& expected) {
  EXPECT_NEAR(actual.x(), expected.x(), 0.01);
  EXPECT_NEAR(actual.y(), expected.y(), 0.01);
  EXPECT_NEAR(actual.width(), expected.width(), 0.01);
  EXPECT_NEAR(actual.height(), expected.height(), 0.01);
}

using SmallViewsTest = UiTest;

TEST_F(SmallViewsTest, FreeButtonPutsASquareImageOverABottomTitleStrip) {
  // Both expected image sides (61.67 and 135) differ from this 40 x 40 size, so the button's frame
  // sets the image size, not the image itself.
  platform::ImageRegistry::shared().registerImage("jisong", {40, 40});
  struct Case {
    const char* what;
    Rect frame;
    Rect image;
    Rect title;
  };
  // W is 320 / 3 = 106.67. g is 568 - 142 - 64 - 49 - 20 = 293, so the button is 97.67 high. The
  // image is centred: (106.67 - 61.67) / 2 = 22.5. The title strip is the bottom 15: 97.67 - 15 =
  // 82.67.
  const double W = 320.0 / 3;
  const double g = 568 - 568 * 0.25 - 64 - 49 - 20;
  const Case cases[] = {
      {"hub button on a 320 x 568 screen", {0, 0, W, g / 3}, {22.5, 15, 61.67, 61.67}, {0, 82.67, 106.67, 15}},
      {"button wider than its height plus 20", {0, 0, 200, 100}, {32.5, 10, 135, 135}, {0, 85, 200, 15}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto button = std::make_shared<FreeButton>(c.frame);
    button->setTitle("学生考勤");
    button->setImage(platform::Image::named("jisong"));
    expectRectNear(button->imageView()->frame(), c.image);
    expectRectNear(button->titleLabel()->frame(), c.title);
  }
}

TEST_F(SmallViewsTest, TextFrameMeasuresInTheSystemFont) {
  // An empty string measures zero wide.
  EXPECT_EQ(TextFrame::textStr("", 15, {290, 45}).width, 0);
  auto one = TextFrame::textStr("大一班", 15, {290, 45});
  EXPECT_DOUBLE_EQ(one.width, 45);
  EXPECT_DOUBLE_EQ(one.height, 18);
  // Six ideographs at 20 do not fit 60 across, so the width is capped at the box width and the
  // text wraps.
  auto wrapped = TextFrame::textStr("一二三四五六", 20, {60, 1000});
  EXPECT_DOUBLE_EQ(wrapped.width, 60);
  EXPECT_DOUBLE_EQ(wrapped.height, 48) << "two lines of 24";
}

TEST_F(SmallViewsTest, FrameShortcutsSetOneValueAndKeepTheOthers) {
  platform::View view(Rect{1, 2, 3, 4});
  ViewFrame::setX(view, 10);
  ViewFrame::setY(view, 20);
  // setX and setY move only the origin; the size 3 x 4 stays.
  EXPECT_EQ(view.frame(), (Rect{10, 20, 3, 4}));
  ViewFrame::setWidth(view, 30);
  ViewFrame::setHeight(view, 40);
  EXPECT_EQ(view.frame(), (Rect{10, 20, 30, 40}));
  // 10 + 20 + 30 + 40 = 100 checks all four getters together.
  EXPECT_EQ(ViewFrame::x(view) + ViewFrame::y(view) + ViewFrame::width(view) + ViewFrame::height(view), 100);
}

TEST_F(SmallViewsTest, StudentCellShowsNameColourAndIconByStatus) {
  const Color blue = Color::rgb(64, 147, 211);
  struct Case {
    const char* what;
    std::optional<std::string> status;
    bool nameOnly;
    Color color;
    const char* icon;
  };
  // Status "1" gives blue and quan2, and "2" gives white and quan1. Any other value, including
  // empty or missing, gives white and hong. setViewWith1 ignores the status.
  const Case cases[] = {
      {"arrived", "1", false, blue, "quan2"},
      {"left", "2", false, Color::white(), "quan1"},
      {"absent", "0", false, Color::white(), "hong"},
      {"empty status", "", false, Color::white(), "hong"},
      {"no status", std::nullopt, false, Color::white(), "hong"},
      {"name only, status ignored", "2", true, blue, "quan2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SafeTransferCollectionViewCell cell(Rect{0, 0, 80, 80});
    TRStduent student;
    student.student_name = "王小明";
    student.status = c.status;
    if (c.nameOnly) {
      cell.setViewWith1(student);
    } else {
      cell.setViewWith(student);
    }
    EXPECT_EQ(cell.label->text(), "王小明");
    EXPECT_EQ(cell.label->textColor(), c.color);
    // ASSERT ends this case before the next line would dereference a missing image.
    ASSERT_TRUE(cell.Image->image());
    EXPECT_EQ(cell.Image->image()->name, c.icon);
  }
  SafeTransferCollectionViewCell cell(Rect{0, 0, 80, 80});
  EXPECT_EQ(cell.borderWidth(), 0.5);
  EXPECT_EQ(cell.borderColor(), Color::rgb(240, 240, 240));
  EXPECT_TRUE(cell.clipsToBounds());
  EXPECT_EQ(cell.visibleTexts().size(), 0u) << "no name before a row is set";
  // The title fills the bottom 20 of the 100-high cell, under an 80 x 80 square.
  ClassCollectionViewCell empty(Rect{0, 0, 80, 100});
  EXPECT_EQ(empty.title->frame(), (Rect{0, 80, 80, 20}));
}

TEST_F(SmallViewsTest, PausedTimerResumesAtOnceThenAtItsPeriod) {
  int fired = 0;
  // A repeating timer with a 3 s (3000 ms) period that counts its firings.
  auto timer = platform::Timer::scheduledTimer(3.0, true, [&] { ++fired; });
  pauseTimer(*timer);
  platform::RunLoop::main().advance(60000);
  EXPECT_EQ(fired, 0);

  // Resuming fires at the next run-loop turn, which is why advance(0) is enough, and the following
  // firing comes a full 3000 ms later.
  resumeTimer(*timer);
  platform::RunLoop::main().advance(0);
  EXPECT_EQ(fired, 1);
  platform::RunLoop::main().advance(2999);
  EXPECT_EQ(fired, 1);
  platform::RunLoop::main().advance(1);
  EXPECT_EQ(fired, 2);

  pauseTimer(*timer);
  // A delayed resume fires once the given 1.5 s have passed, not after the timer's 3 s period.
  resumeTimerAfterTimeInterval(*timer, 1.5);
  platform::RunLoop::main().advance(1499);
  EXPECT_EQ(fired, 2);
  platform::RunLoop::main().advance(1);
  EXPECT_EQ(fired, 3);

  timer->invalidate();
  // After invalidate, resume and pause calls have no effect: no firing, and the fire date stays
  // empty.
  resumeTimer(*timer);
  resumeTimerAfterTimeInterval(*timer, 1);
  pauseTimer(*timer);
  platform::RunLoop::main().advance(10000);
  EXPECT_EQ(fired, 3);
  EXPECT_FALSE(timer->isValid());
  EXPECT_EQ(timer->fireDate(), std::nullopt);
}

}  // namespace
}  // namespace ui_testing
