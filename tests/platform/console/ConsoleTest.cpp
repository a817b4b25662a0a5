/*
 * Runs scripts against the sample app and checks each run's exit status, its transcript in `out`,
 * its reason in `err`, and how far the virtual clock `RunLoop::main().now()` moved. Some tests
 * first add views, wheels, pickers or a HUD to the top screen, then call `driver.settle()` so the
 * console sees them. The statuses the tests expect are these: 0 when the script ran to its end or
 * hit `quit`, 1 for a failing line, 2 for a line the console can't parse, and the app's own status
 * when it asks to exit. A failing line stops the run, and the driver's title then shows that
 * nothing after it ran.
 */
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ConsoleFixture.h"
#include "console/Console.h"
#include "core/InBackground.h"
#include "core/RunLoop.h"
#include "controllers/AlertView.h"
#include "controllers/DatePicker.h"
#include "controllers/NavigationItem.h"
#include "controllers/PickerView.h"
#include "media/ImagePicker.h"
#include "media/PhotoLibraryPicker.h"
#include "testing/Driver.h"
#include "views/Button.h"
#include "views/ImageView.h"
#include "views/Label.h"

namespace platform::testing {
namespace {

// Adds nothing to ConsoleFixture; each test starts from the sample app's class list.
class ConsoleTest : public ConsoleFixture {};

TEST_F(ConsoleTest, AScriptTapsTypesAndExpectsAndPrintsEachNewScreen) {
  int status =
      run("# open a class and come back\n"
          "tap 二班\n"
          "expect 王老师\n"
          "\n"
          "back\n"
          "tab 表单\n"
          "type 请输入手机号 13800138000\n"
          "type #2 \"a b\"\n"
          "expect 138001\n"
          "show\n");
  EXPECT_EQ(status, 0) << err.str();
  EXPECT_EQ(err.str(), "");
  const std::string o = out.str();
  EXPECT_EQ(o.rfind("--- screen ---\ntitle: 班级\n", 0), 0u) << "the first screen comes first:\n" << o;
  EXPECT_NE(o.find("> tap 二班\n--- screen ---\nleft: 返回\ntitle: 二班\nlabel: 班主任: 王老师\n"), std::string::npos)
      << o;
  EXPECT_NE(o.find("> expect 王老师\n> back\n--- screen ---\ntitle: 班级\n"), std::string::npos)
      << "an expect changes nothing, so no screen follows it:\n"
      << o;
  // `type #2` picks the second field by position, the password field. "a b" is quoted to keep its
  // space and prints as three dots.
  EXPECT_NE(o.find("field \"请输入手机号\": 13800138000\nfield \"请输入密码\": \u2022\u2022\u2022\n"),
            std::string::npos)
      << o;
  EXPECT_EQ(o.find("# open"), std::string::npos) << "comments are not echoed";
  EXPECT_EQ(count(o, "> show\n--- screen ---\n"), 1u) << "show prints even an unchanged screen";
  // Seven screens: the first one, then after `tap`, `back`, `tab`, both `type` lines and `show`.
  // The two `expect` lines, the comment and the blank line add none.
  EXPECT_EQ(count(o, "--- screen ---"), 7u) << o;
}

TEST_F(ConsoleTest, WaitMovesTheVirtualClockAndAlertPressesTheOpenAlert) {
  auto start = RunLoop::main().now();
  int status =
      run("tap 一班\n"
          "tap 删除班级\n"
          "expect 确定删除一班?\n"
          "alert 删除\n"
          "expect 已删除\n"
          "wait 1\n"
          "quit\n"
          "tap 不会执行\n");
  EXPECT_EQ(status, 0) << err.str();
  // `wait 1` moved the virtual clock by exactly 1000 ms. The taps and the alert press took no
  // clock time of their own.
  EXPECT_EQ(RunLoop::main().now() - start, 1000);
  const std::string o = out.str();
  EXPECT_NE(o.find("alert: 提示\n  message: 确定删除一班?\n  button: 取消\n  button: 删除\n"), std::string::npos) << o;
  EXPECT_NE(o.find("hud: 已删除 [toast]\n"), std::string::npos) << o;
  auto last = o.substr(o.rfind("--- screen ---"));
  EXPECT_EQ(last.find("hud"), std::string::npos) << "the toast is gone after a second:\n" << last;
  EXPECT_EQ(o.find("不会执行"), std::string::npos);
}

// Records every pick and dismisses the picker without animation, so the run is back on the class
// list for the following `expect 班级`.
class PickedPhotos : public ImagePickerDelegate {
 public:
  void imagePickerDidFinishPicking(ImagePicker& picker, const ImagePickerInfo& info) override {
    picked.push_back(info);
    picker.dismissViewController(false);
  }
  std::vector<ImagePickerInfo> picked;
};

TEST_F(ConsoleTest, PickHandsTheOpenPhotoPickerAPhotoOfTheGivenSize) {
  EXPECT_EQ(run("pick\n"), 1);
  // 44 characters cover only the start of the reason, enough to tell it apart.
  EXPECT_EQ(err.str().substr(0, 44), "line 1: no photo picker is open to pick a ph");

  auto photos = std::make_shared<PickedPhotos>();
  auto picker = std::make_shared<ImagePicker>(ImagePickerSource::photoLibrary);
  picker->setAllowsEditing(true);
  picker->setDelegate(photos);
  driver.topScreen()->presentViewController(picker, false);
  // Presented without animation and settled, so the picker is up before the script starts.
  driver.settle();

  EXPECT_EQ(run("pick 300x200\nexpect 班级\n"), 0) << err.str();
  ASSERT_EQ(photos->picked.size(), 1u);
  EXPECT_EQ(photos->picked[0].originalImage.width(), 300);
  EXPECT_EQ(photos->picked[0].originalImage.height(), 200);
  ASSERT_TRUE(photos->picked[0].editedImage);
  // Editing is allowed, so the edited image is the centred square of a 300x200 original, with side
  // min(300, 200) = 200.
  EXPECT_EQ(photos->picked[0].editedImage->width(), 200) << "the edit is the centred square";
}

class PickedAssets : public PhotoLibraryPickerDelegate {
 public:
  void photoPickerDidFinishPicking(PhotoLibraryPicker& picker, const PhotoAssets& assets) override {
    picked = assets;
    picker.dismissViewController(false);
  }
  PhotoAssets picked;
};

// The library picker takes up to 3 photos; `pick 320x240 3` hands it three of that size.
TEST_F(ConsoleTest, PickHandsTheOpenLibraryPickerAsManyPhotosAsAsked) {
  auto photos = std::make_shared<PickedAssets>();
  auto picker = std::make_shared<PhotoLibraryPicker>(3);
  picker->setDelegate(photos);
  driver.topScreen()->presentViewController(picker, false);
  driver.settle();

  EXPECT_EQ(run("pick 320x240 3\nexpect 班级\n"), 0) << err.str();
  ASSERT_EQ(photos->picked.size(), 3u);
  EXPECT_EQ(photos->picked[2]->pixelWidth(), 320);
  EXPECT_EQ(photos->picked[2]->picture().height(), 240);
}

TEST_F(ConsoleTest, APickThePickerCannotTakeEndsTheRunWithItsReason) {
  struct Case {
    std::shared_ptr<ViewController> picker;
    std::string script;
    std::string reason;
  };
  const Case cases[] = {
      {std::make_shared<PhotoLibraryPicker>(3), "pick 4\n",
       "line 1: the photo picker takes at most 3 photos, not 4; it says \"最多只能选择3张照片\"\n"
       "--- screen ---\nlabel: 照片\nbutton: 取消\nalert\n  message: 最多只能选择3张照片\n  button: 知道了\n"},
      {std::make_shared<ImagePicker>(), "pick 2\n", "line 1: the photo picker takes one photo, not 2\n"},
  };
  // Each case presents its picker and expects status 1 with the reason. It then presses the
  // over-limit alert if one is up and dismisses the picker, so the next case starts from the class
  // list.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    driver.topScreen()->presentViewController(c.picker, false);
    driver.settle();
    EXPECT_EQ(run(c.script), 1);
    EXPECT_EQ(err.str().substr(0, c.reason.size()), c.reason);
    if (auto alert = Application::shared().visibleAlert()) alert->press("知道了");
    c.picker->dismissViewController(false);
    driver.settle();
  }
}

// The class wheel of the console's tests.
class ClassWheel : public PickerViewDataSource, public PickerViewDelegate {
 public:
  int numberOfComponents(PickerView&) override { return 1; }
  int numberOfRowsInComponent(PickerView&, int) override { return 3; }
  // `row` has to be 0 to 2, the count reported above.
  std::optional<std::string> titleForRow(PickerView&, int row, int) override {
    const char* names[] = {"小一班", "中一班", "大一班"};
    return names[row];
  }
};

// `wheel` turns whichever open wheel has a row with that text; a date wheel takes yyyy-MM-dd.
// `show` prints each wheel's chosen row in the order the wheels were added.
TEST_F(ConsoleTest, WheelTurnsTheOpenWheelsAndShowPrintsTheirChosenRows) {
  auto classes = std::make_shared<ClassWheel>();
  auto wheel = std::make_shared<PickerView>(Rect{0, 300, 375, 100});
  wheel->setDataSource(classes);
  wheel->setDelegate(classes);
  driver.topScreen()->view()->addSubview(wheel);
  auto dates = std::make_shared<DatePicker>(Rect{0, 400, 375, 100});
  dates->setMode(DatePickerMode::date);
  driver.topScreen()->view()->addSubview(dates);

  EXPECT_EQ(run("wheel 大一班\nwheel 2017-01-01\nshow\nexpect 大一班\n"), 0) << err.str();
  auto last = out.str().substr(out.str().rfind("> show\n"));
  EXPECT_NE(last.find("wheel: 大一班\nwheel: 2017-01-01\n"), std::string::npos) << last;

  EXPECT_EQ(run("wheel 中班\n"), 1);
  const std::string reason = "line 1: no open picker wheel has a row reading \"中班\"";
  EXPECT_EQ(err.str().substr(0, reason.size()), reason);
  // A wheel of days has no hour to turn to.
  EXPECT_EQ(run("wheel 13:00\n"), 1);
  const std::string noHour =
      "line 1: no open picker wheel has a row reading \"13:00\" (the date wheel takes yyyy-MM-dd)\n";
  EXPECT_EQ(err.str().substr(0, noHour.size()), noHour);
}

TEST_F(ConsoleTest, AFailingLineEndsTheRunWithTheReasonAndTheScreen) {
  struct Case {
    std::string script;
    int status;
    std::string reason;
    Millis clockMoved;
  };
  const Case cases[] = {
      {"\n# nothing\ntap 没有\ntap 二班\n", 1,
       "line 3: no button, row, cell, label, bar item or tab on screen reads \"没有\"\n", 0},
      {"expect 没有\ntap 二班\n", 1, "line 1: nothing on screen reads \"没有\"\n", 0},
      {"waitfor 没有 2\ntap 二班\n", 1, "line 1: \"没有\" did not show within 2000 ms\n", 2000},
      {"type 没有 1\ntap 二班\n", 1,
       "line 1: no field or text view on screen has the placeholder, text or row label \"没有\"\n", 0},
      {"alert 确定\ntap 二班\n", 1, "line 1: no alert or action sheet is open to press \"确定\" on\n", 0},
      {"back\ntap 二班\n", 1, "line 1: this screen has no back item (no item on the left of its bar)", 0},
      {"wheel 大一班\ntap 二班\n", 1, "line 1: no picker wheel is open to turn\n", 0},
      {"tap 二班\nfrobnicate\nback\n", 2, "line 2: unknown command \"frobnicate\"", 0},
  };
  for (const auto& c : cases) {
    auto start = RunLoop::main().now();
    EXPECT_EQ(run(c.script), c.status) << c.script;
    EXPECT_EQ(err.str().substr(0, c.reason.size()), c.reason) << c.script;
    if (c.status == 1) {
      EXPECT_NE(err.str().find("--- screen ---\ntitle: 班级\n"), std::string::npos) << err.str();
    }
    EXPECT_EQ(RunLoop::main().now() - start, c.clockMoved) << c.script;
    EXPECT_EQ(driver.title(), c.status == 2 ? "二班" : "班级") << "nothing after the failing line ran: " << c.script;
    if (c.status == 2) driver.tapLeftBarItem();
  }
}

TEST_F(ConsoleTest, WaitforRunsTheVirtualClockUntilTheTextShows) {
  auto late = std::make_shared<Label>(Rect{0, 300, 100, 20});
  late->setText("到时");
  late->setHidden(true);
  driver.topScreen()->view()->addSubview(late);
  RunLoop::main().schedule(1450, [late] { late->setHidden(false); });
  auto start = RunLoop::main().now();
  EXPECT_EQ(run("waitfor 到时 3\n"), 0) << err.str();
  // The label shows at 1450 ms, and `waitfor` checks in 100 ms steps, so the first check that sees
  // it is at 1500.
  EXPECT_EQ(RunLoop::main().now() - start, 1500) << "in steps of 100 ms, no further than needed";
  EXPECT_EQ(run("waitfor 到时\n"), 0);
  EXPECT_EQ(RunLoop::main().now() - start, 1500) << "already there: no time passes";
}

// `tap 更多` then `alert 退出` make the sample app ask to exit with 3, which becomes the run's status;
// the expect after it never runs.
TEST_F(ConsoleTest, TheAppAskingToExitEndsTheRunWithItsStatus) {
  EXPECT_EQ(run("tap 更多\nalert 退出\nexpect 不会执行\n"), 3);
  EXPECT_NE(out.str().find("the app asked to exit with status 3\n"), std::string::npos) << out.str();
}

TEST_F(ConsoleTest, TextTypedIntoASecureFieldEchoesAsDots) {
  EXPECT_EQ(run("tab 表单\ntype 请输入密码 123456\ntype #2 密码ab\ntype 请输入手机号 138\n"), 0) << err.str();
  const std::string o = out.str();
  EXPECT_NE(o.find("> type 请输入密码 \u2022\u2022\u2022\u2022\u2022\u2022\n"), std::string::npos) << o;
  // 密码ab is four characters but eight bytes in UTF-8; four dots show the echo counts characters.
  EXPECT_NE(o.find("> type #2 \u2022\u2022\u2022\u2022\n"), std::string::npos) << "one dot a character:\n" << o;
  EXPECT_NE(o.find("> type 请输入手机号 138\n"), std::string::npos) << "other fields echo as typed:\n" << o;
  EXPECT_EQ(o.find("123456"), std::string::npos) << o;
  EXPECT_EQ(o.find("密码ab"), std::string::npos) << o;
}

// `expect` and `waitfor` match lines as printed, including a tab's badge, a "[selected]" state and
// an image's name, not only visible text.
TEST_F(ConsoleTest, ExpectAndWaitforFindWhatShowPrints) {
  // The tab's badge, a state and a picture's name are printed, not texts of the screen.
  auto tick = std::make_shared<ImageView>(Rect{20, 400, 16, 16});
  tick->setImage(Image{"dui2", {16, 16}});
  driver.topScreen()->view()->addSubview(tick);
  EXPECT_EQ(run("expect 表单 [badge 3]\nexpect [selected]\nexpect image: dui2\nwaitfor [badge 3] 1\n"), 0)
      << err.str();
}

// Two buttons of one text, each counting its taps.
struct TwinButtons {
  // Button i sits at x = 20 + 150·i, so at 20 and 170; each tap increments `taps[i]`.
  explicit TwinButtons(View& parent) {
    // The buttons call back into this object, which outlives them in the test.
    for (int i = 0; i < 2; ++i) {
      auto button = std::make_shared<Button>(ButtonType::custom, Rect{20.0 + 150 * i, 420, 120, 40});
      button->setTitle("删除");
      button->addTarget(this, "tap:", [this, i](Control&) { ++taps[static_cast<std::size_t>(i)]; });
      parent.addSubview(button);
    }
  }
  std::array<int, 2> taps{};
};

// Without a count, a tap on a shared text takes the first match and prints a note listing every
// match. A screen title with that text isn't listed. `tap 删除 2` takes the second and prints no
// note. A count past the 2 in sight fails and taps nothing.
TEST_F(ConsoleTest, ATapOnOneOfSeveralTargetsSaysWhichAndHowToNameAnother) {
  TwinButtons twins(*driver.topScreen()->view());
  driver.topScreen()->setTitle("删除");  // a title reading the same is no target to offer
  driver.settle();
  EXPECT_EQ(run("tap 删除\n"), 0) << err.str();
  EXPECT_EQ(twins.taps, (std::array<int, 2>{1, 0}));
  EXPECT_NE(out.str().find("note: 2 in sight have \"删除\"; this took the first, `tap 删除 2` takes the second:\n"
                           "  1: button: 删除\n  2: button: 删除\n"),
            std::string::npos)
      << out.str();

  EXPECT_EQ(run("tap 删除 2\n"), 0) << err.str();
  EXPECT_EQ(twins.taps, (std::array<int, 2>{1, 1}));
  EXPECT_EQ(out.str().find("note:"), std::string::npos) << "a counted tap is no guess";

  driver.topScreen()->setTitle("班级");
  driver.settle();
  EXPECT_EQ(run("tap 删除 3\n"), 1);
  EXPECT_EQ(err.str().rfind("line 1: 2 in sight have \"删除\", not 3\n", 0), 0u) << err.str();
  EXPECT_EQ(twins.taps, (std::array<int, 2>{1, 1}));
}

TEST_F(ConsoleTest, ATapWaitsForAToastOverItToPassAndIsRefusedUnderABusySpinner) {
  // The toast "已删除" shows for a second over the class list it went back to.
  const Millis start = RunLoop::main().now();
  EXPECT_EQ(run("tap 一班\ntap 删除班级\nalert 删除\nexpect 已删除\ntap 二班\nexpect 班主任: 王老师\n"), 0) << err.str();
  // The toast lasts a second over the class list, so the tap on 二班 can't come earlier than 1000 ms
  // after the start.
  EXPECT_GE(RunLoop::main().now() - start, 1000) << "the tap waited for the toast to pass";
  driver.tapLeftBarItem();

  auto hud = driver.delegate<SampleApp>()->hud();
  // An indeterminate HUD shown on the window counts as a busy spinner: a tap under it fails with
  // status 1 rather than waiting.
  hud->setMode(HUDMode::indeterminate);
  hud->setLabelText("正在加载");
  driver.window()->addSubview(hud);
  hud->show(false);
  EXPECT_EQ(run("tap 二班\n"), 1);
  EXPECT_EQ(err.str().rfind("line 1: \"二班\" is covered by the busy spinner \"正在加载\"; a tap there reaches only that\n",
                            0),
            0u)
      << err.str();
  // Takes the spinner down again once the refusal is checked.
  hud->hide(false);
}

// A tap whose screen animates, works on the background queue, spins without end and
// waits for an answer: the command returns once the animation has ended and the job's
// result is back, and never waits for the endless spin or the answer.
TEST_F(ConsoleTest, ATapReturnsOnceItsAnimationsAndBackgroundJobsAreDoneButNotItsAnswer) {
  auto screen = driver.topScreen()->view();
  auto panel = std::make_shared<Label>(Rect{20, 300, 200, 30});
  auto sum = std::make_shared<Label>(Rect{20, 340, 200, 30});
  auto answer = std::make_shared<Label>(Rect{20, 380, 200, 30});
  auto spinner = std::make_shared<ImageView>(Rect{240, 300, 20, 20});
  auto open = std::make_shared<Button>(ButtonType::custom, Rect{20, 420, 100, 40});
  open->setTitle("展开");
  for (const auto& view : std::vector<std::shared_ptr<View>>{panel, sum, answer, spinner, open}) screen->addSubview(view);
  open->addTarget(this, "open", [panel, sum, answer, spinner](Control&) {
    // A 0.4 s animation whose completion sets the text: the tap returns once the clock reaches its
    // end, 400 ms.
    View::animate(0.4, [&] { panel->setFrame({20, 300, 300, 30}); }, [panel](bool) { panel->setText("已展开"); });
    AnimationOptions forever;
    forever.repeatCount = kRepeatForever;
    // This animation repeats forever, and the tap doesn't wait for it.
    View::animate(1, [&] { spinner->setAlpha(0.5); }, {}, forever);
    // Sleeps 50 ms of real time on the background queue; its result is set on `sum` on the main
    // side before the tap returns.
    runInBackground([] {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      return std::string("已算好");
    },
                    [sum](std::string text) { sum->setText(text); });
    // The answer comes 3000 ms of virtual time later. The tap doesn't wait for it, and only
    // `driver.advance(3000)` brings it.
    RunLoop::main().schedule(3000, [answer] { answer->setText("已回复"); });
  });
  driver.settle();

  const Millis start = RunLoop::main().now();
  ASSERT_EQ(run("tap 展开\nexpect 已展开\nexpect 已算好\n"), 0) << err.str();
  EXPECT_EQ(RunLoop::main().now() - start, 400) << "the clock moved to the animation's end and no further";
  EXPECT_FALSE(driver.shows("已回复"));
  driver.advance(3000);
  EXPECT_TRUE(driver.shows("已回复"));
}

// A left item that leads nowhere gets a one-time note, and the run still ends with status 0. After
// `tap 二班`, the real back item returns to 班级 with no note.
TEST_F(ConsoleTest, BackOnALeftItemThatLeadsNowhereSaysThereIsNoBackItem) {
  // The class list's left item is a name, as the hub's is: a tap on it does nothing.
  driver.topScreen()->navigationItem().setLeftBarButtonItem(BarButtonItem::withTitle("王老师"));
  driver.settle();
  EXPECT_EQ(run("back\ntap 二班\nback\n"), 0) << err.str();
  const std::string o = out.str();
  EXPECT_NE(o.find("> back\nnote: left: 王老师 changed nothing; this screen has no back item\n> tap 二班\n"),
            std::string::npos)
      << o;
  EXPECT_EQ(count(o, "note:"), 1u) << "a back item that leads back says nothing more:\n" << o;
  EXPECT_EQ(driver.title(), "班级");
}

}  // namespace
}  // namespace platform::testing
