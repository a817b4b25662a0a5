// The console with a person at a terminal, played by a scripted line source on the
// virtual clock: mistakes are reported and the session goes on, the screen is printed
// again when it changes while the person is idle, Ctrl-C and the end of input end it.
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "ConsoleFixture.h"
#include "console/Console.h"
#include "console/ScreenChange.h"
#include "core/RunLoop.h"
#include "views/Label.h"
#include "views/Slider.h"

namespace platform::testing {
namespace {

// Each entry is a line the person enters, or one of the marks below.
const std::string kIdle = "<idle>";  // nothing typed while the wait passes
// The Ctrl-C mark: next() sets interrupted() and returns Status::interrupted, so no entry after it
// is ever read.
const std::string kCtrlC = "<ctrl-c>";

// Plays the person at the terminal. It hands the console one scripted entry per call. It counts
// each output and notes which ones came while the person sat idle.
class ScriptedPerson : public LineSource {
 public:
  explicit ScriptedPerson(std::deque<std::string> inputs) : inputs_(std::move(inputs)) {}

  // A run of idle marks is used up in one call. Each mark moves the virtual clock on by kKeyWaitMs
  // and then calls the console's waiting callback. The call returns only for a typed line, Ctrl-C,
  // the end of the script or a callback asking to stop.
  Input next(const WhileWaiting& whileWaiting) override {
    for (;;) {
      if (inputs_.empty()) return {Status::end, {}};
      std::string input = inputs_.front();
      inputs_.pop_front();
      if (input == kCtrlC) {
        interrupted_ = true;
        return {Status::interrupted, {}};
      }
      if (input != kIdle) return {Status::line, input};
      // The clock moves before the callback, so anything scheduled within this wait has already
      // run when the console looks at the screen.
      RunLoop::main().advance(kKeyWaitMs);
      // waiting_ is true only inside the callback. That is how beforeOutput tells a print made
      // while idle from one that answers a typed line.
      waiting_ = true;
      const bool stop = whileWaiting();
      waiting_ = false;
      if (stop) return {Status::end, {}};
    }
  }
  bool interrupted() const override { return interrupted_; }
  void beforeOutput() override {
    // Every output is counted, but only those made during an idle wait get a timestamp.
    ++outputs;
    if (waiting_) outputTimes.push_back(RunLoop::main().now());
  }
  // Counted apart from outputs, so a test can check that each output was followed by putting the
  // half-typed line back.
  void afterOutput() override { ++redraws; }

  int outputs = 0;
  int redraws = 0;
  std::vector<Millis> outputTimes;

 private:
  std::deque<std::string> inputs_;
  bool interrupted_ = false;
  bool waiting_ = false;
};

class InteractiveConsoleTest : public ConsoleFixture {
 protected:
  // Clears the output first so each run in a test is checked on its own, and returns the console's
  // exit status.
  int run(ScriptedPerson& person) {
    clearOutput();
    return runInteractiveConsole(person, out, err);
  }
};

TEST_F(InteractiveConsoleTest, AMistakeIsReportedAndTheSessionWaitsForTheNextLine) {
  // The empty line prints nothing. The four outputs are the first screen, the two errors and the
  // screen after the tap.
  ScriptedPerson person({"tpa 二班", "tap 没有", "", "tap 二班", "expect 王老师"});
  EXPECT_EQ(run(person), 0) << "the end of input ends the session";
  EXPECT_EQ(err.str(),
            "unknown command \"tpa\"; the nearest is \"tap\" (help lists them all)\n"
            "no button, row, cell, label, bar item or tab on screen reads \"没有\"\n");
  const std::string o = out.str();
  EXPECT_EQ(o.find("> "), std::string::npos) << "the terminal shows what was typed; no echo:\n" << o;
  EXPECT_EQ(count(o, "--- screen ---\n"), 2u) << o;
  EXPECT_NE(o.find("title: 二班\n"), std::string::npos) << o;
  EXPECT_EQ(person.outputs, 4) << "the first screen, two errors, the new screen; nothing for expect";
  EXPECT_EQ(person.redraws, person.outputs) << "the half-typed line comes back after each";
}

TEST_F(InteractiveConsoleTest, TheScreenIsPrintedAgainWhenItChangesWhileThePersonIsIdleAtMostOnceASecond) {
  auto note = std::make_shared<Label>(Rect{0, 300, 200, 20});
  driver.topScreen()->view()->addSubview(note);
  const Millis start = RunLoop::main().now();
  // The two changes are 100 ms apart. The first is printed at once at 1000 ms. The second must
  // wait a full second after that print, so it is printed at 2000 ms.
  RunLoop::main().schedule(1000, [note] { note->setText("一"); });
  RunLoop::main().schedule(1100, [note] { note->setText("二"); });
  std::deque<std::string> inputs(60, kIdle);  // three seconds, 50 ms at a time
  ScriptedPerson person(inputs);
  EXPECT_EQ(run(person), 0);

  const std::string o = out.str();
  // The first screen, plus one print for each of the two changes.
  EXPECT_EQ(count(o, "--- screen ---\n"), 3u) << o;
  EXPECT_LT(o.find("label: 一\n"), o.find("label: 二\n")) << o;
  ASSERT_EQ(person.outputTimes.size(), 2u) << "printed while idle";
  EXPECT_EQ(person.outputTimes[0] - start, 1000) << "as soon as it changed";
  EXPECT_EQ(person.outputTimes[1] - person.outputTimes[0], 1000) << "no sooner than a second after";
  EXPECT_EQ(person.redraws, person.outputs) << "the half-typed line comes back after each";
}

TEST_F(InteractiveConsoleTest, ARunningClockAloneIsNoReasonToPrintTheScreenAgain) {
  // A story bar: its elapsed time and the slider that follows it move every second.
  auto elapsed = std::make_shared<Label>(Rect{0, 300, 100, 20});
  elapsed->setText("0:00 / 1:35");
  auto slider = std::make_shared<Slider>(Rect{0, 330, 200, 20});
  slider->setMaximumValue(95);
  driver.topScreen()->view()->addSubview(elapsed);
  driver.topScreen()->view()->addSubview(slider);
  // The elapsed label and the slider change at 1000, 2000 and 3000 ms. Once running clocks are
  // blanked, these screens read the same as the first one.
  for (int second = 1; second <= 3; ++second) {
    RunLoop::main().schedule(1000 * second, [elapsed, slider, second] {
      elapsed->setText("0:0" + std::to_string(second) + " / 1:35");
      slider->setValue(static_cast<double>(second) + 0.5);
    });
  }
  auto done = std::make_shared<Label>(Rect{0, 360, 100, 20});
  driver.topScreen()->view()->addSubview(done);
  // The only change a reader would notice, at 3500 ms.
  RunLoop::main().schedule(3500, [done] { done->setText("播放完毕"); });
  // Ninety waits of 50 ms end at 4500 ms; then show prints the screen on demand.
  std::deque<std::string> inputs(90, kIdle);
  inputs.push_back("show");
  ScriptedPerson person(inputs);
  EXPECT_EQ(run(person), 0);
  const std::string o = out.str();
  ASSERT_EQ(person.outputTimes.size(), 1u) << o;
  // The single idle print came at 3500 ms, 1000 ms before the script ended at 4500 ms. The clock
  // ticks at 1000, 2000 and 3000 ms printed nothing.
  EXPECT_EQ(person.outputTimes[0] - RunLoop::main().now(), -1000) << "only the change beyond the clock";
  EXPECT_NE(o.find("label: 0:03 / 1:35\n"), std::string::npos) << "show reads the clock:\n" << o;
}

// withoutRunningClocks turns times such as 0:03 or 12:05 into -:-- and a slider's value into -. A
// score like 3:2, a label's plain number and a date part are left as they are. readsDifferently
// compares two screens after this blanking.
TEST(ScreenChangeTest, RunningClocksAreBlankedOutAndNothingElse) {
  struct Case {
    std::string screen;
    std::string blanked;
  };
  const Case cases[] = {
      {"player: sample.mov [playing 0:03 / 0:06]\n", "player: sample.mov [playing -:-- / -:--]\n"},
      {"row: 小熊的生日 | 12:05 | 1:35\n", "row: 小熊的生日 | -:-- | -:--\n"},
      {"slider #mySlider: 12.3 of 0–95\nlabel: 12.3 of 5\n", "slider #mySlider: - of 0–95\nlabel: 12.3 of 5\n"},
      {"label: 2026-12-14 08:30\n", "label: 2026-12-14 -:--\n"},
      {"label: 比分 3:2\nrow: 第12课\n", "label: 比分 3:2\nrow: 第12课\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(withoutRunningClocks(c.screen), c.blanked) << c.screen;
  // Only the clock differs, so the screens read the same; adding a label makes them differ.
  EXPECT_FALSE(readsDifferently("label: 0:01\n", "label: 0:02\n"));
  EXPECT_TRUE(readsDifferently("label: 0:01\nlabel: 新\n", "label: 0:02\n"));
}

TEST_F(InteractiveConsoleTest, CtrlCEndsTheSessionAndSoDoesTheAppAskingToExit) {
  // The back after Ctrl-C is never reached.
  ScriptedPerson interrupted({"tap 二班", kCtrlC, "back"});
  EXPECT_EQ(run(interrupted), kInterruptedStatus);
  EXPECT_EQ(driver.title(), "二班") << "nothing after Ctrl-C ran";

  // The alert button asks the app to exit with status 3, and the session ends with that status.
  ScriptedPerson leaving({"back", "tap 更多", "alert 退出", "show"});
  EXPECT_EQ(run(leaving), 3);
  EXPECT_NE(out.str().find("the app asked to exit with status 3\n"), std::string::npos) << out.str();

  // This fires at 120 ms, inside the third 50 ms wait (100 to 150 ms). The whole output is the
  // first screen plus the exit note, so show never ran.
  RunLoop::main().schedule(120, [] { Application::shared().requestExit(4); });
  ScriptedPerson idle({kIdle, kIdle, kIdle, "show"});
  EXPECT_EQ(run(idle), 4) << "a forced update while the person is idle ends the wait";
  EXPECT_EQ(out.str(), "--- screen ---\n" + driver.screenText() + "the app asked to exit with status 4\n");
}

}  // namespace
}  // namespace platform::testing
