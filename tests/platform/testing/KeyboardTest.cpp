// The keyboard's notifications as first responders change, and the keyboard manager's
// switches acting on them, driven as a person types.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controllers/Keyboard.h"
#include "controllers/KeyboardManager.h"
#include "core/NotificationCenter.h"
#include "testing/Driver.h"
#include "views/Button.h"
#include "views/Label.h"
#include "views/TextField.h"
#include "views/TextView.h"

namespace platform::testing {
namespace {

using reader::Locator;
using ::testing::ElementsAre;

// Fields "姓名" and "电话" at the top, "地址" half-way down, the note "备注" at the
// bottom, and "保存" between them; editing begins and ends go to the log.
class FormScreen : public ViewController, public TextViewDelegate {
 public:
  // Keeps a reference to the caller's log, which must outlive this screen.
  explicit FormScreen(std::vector<std::string>& log) : log_(log) {}
  void textViewDidBeginEditing(TextView&) override { log_.push_back("begin 备注"); }
  void textViewDidEndEditing(TextView&) override { log_.push_back("end 备注"); }
  // Counts taps on the 保存 button; the touch-outside test reads it.
  int saves = 0;

 protected:
  void viewDidLoad() override {
    field("姓名", 80);
    field("电话", 130);
    field("地址", 400);
    auto save = std::make_shared<Button>(ButtonType::system, Rect{20, 300, 335, 44});
    save->setTitle("保存");
    // The button's target only counts saves, so a tap on it shows whether touches reach controls
    // while a field is editing.
    save->addTarget(this, "save", [this](Control&) { ++saves; });
    view()->addSubview(save);
    auto note = std::make_shared<TextView>(Rect{20, 560, 335, 80});
    // The delegate is this screen itself, taken from shared_from_this, so the screen must already
    // be owned by a shared_ptr when its view loads.
    note->setTextViewDelegate(std::static_pointer_cast<FormScreen>(shared_from_this()));
    // The label inside the note is what Locator::withPlaceholder("备注") finds the text view by in
    // the tests below.
    auto prompt = std::make_shared<Label>(Rect{5, 5, 100, 20});
    prompt->setText("备注");
    note->addSubview(prompt);
    view()->addSubview(note);
  }

 private:
  void field(const std::string& name, double y) {
    auto f = std::make_shared<TextField>(Rect{20, y, 335, 40});
    f->setPlaceholder(name);
    // Builds one action per event: log("begin ") gives an action that appends "begin 姓名" for the
    // 姓名 field. The inner lambda copies name, because field()'s parameter is gone by the time the
    // action runs.
    auto log = [this, name](const char* what) { return [this, what, name](Control&) { log_.push_back(what + name); }; };
    f->addTarget(this, "began", log("begin "), ControlEvent::editingDidBegin);
    f->addTarget(this, "ended", log("end "), ControlEvent::editingDidEnd);
    view()->addSubview(f);
  }

  std::vector<std::string>& log_;
};

// Brace-initialised in the order enabled, toolbar, resign; all default to on.
struct Switches {
  bool enabled = true;
  bool toolbar = true;
  bool resignOnTouchOutside = true;
};

class FormApp : public ApplicationDelegate {
 public:
  FormApp(std::vector<std::string>& log, Switches switches) : log_(log), switches_(switches) {}
  // Sets the shared KeyboardManager's switches before the screen and window exist, so they hold
  // from the first input onward.
  bool didFinishLaunching() override {
    auto& keyboard = KeyboardManager::shared();
    keyboard.setEnabled(switches_.enabled);
    keyboard.setEnableAutoToolbar(switches_.toolbar);
    keyboard.setShouldResignOnTouchOutside(switches_.resignOnTouchOutside);
    screen = std::make_shared<FormScreen>(log_);
    window_ = std::make_shared<Window>();
    window_->setRootViewController(screen);
    window_->makeKeyAndVisible();
    return true;
  }
  std::shared_ptr<FormScreen> screen;

 private:
  std::vector<std::string>& log_;
  Switches switches_;
  std::shared_ptr<Window> window_;
};

// On the 375×667 screen, a 216-high keyboard is up when its top is at 667 − 216 = 451 and down
// when its top is at 667, just off screen.
const Rect kKeyboardUp{0, 451, 375, 216};
const Rect kKeyboardDown{0, 667, 375, 216};
// The point y = 480 lies between the address field (400..440) and the note (560..640), clear of
// every input and the button (300..344).
constexpr Point kBlankSpot{187, 480};

// One launch of the form with its log of editing and keyboard notifications.
class FormRun {
 public:
  // The observers are added after launch and capture this, so log and frames gather every keyboard
  // will-show and will-hide from then on. Each one checks the 0.25 s duration and curve 7 it
  // carries.
  explicit FormRun(Switches switches = {}) {
    EXPECT_TRUE(driver.launch([&] { return std::make_shared<FormApp>(log, switches); }));
    for (const char* name : {kKeyboardWillShowNotification, kKeyboardWillHideNotification}) {
      NotificationCenter::defaultCenter().addObserver(name, nullptr, [this](const Notification& n) {
        auto info = KeyboardInfo::of(n);
        // An ASSERT inside the observer returns only from the lambda, and the failure is still
        // recorded.
        ASSERT_TRUE(info) << n.name << " carries the keyboard's info";
        log.push_back(n.name == kKeyboardWillShowNotification ? "show" : "hide");
        frames.push_back({info->beginFrame, info->endFrame});
        EXPECT_EQ(info->duration, 0.25);
        EXPECT_EQ(info->curve, 7);
      });
    }
  }
  FormScreen& screen() { return *driver.delegate<FormApp>()->screen; }
  // The keyboard manager moves the window's screen view to keep inputs clear; its frame's y is
  // that offset.
  double screenTop() { return driver.window()->screenView()->frame().y(); }

  // A 375×667 screen, which the keyboard frames above assume, with the fake server off.
  Driver driver{DriverOptions{{375, 667}, false}};
  std::vector<std::string> log;
  std::vector<std::pair<Rect, Rect>> frames;
};

TEST(KeyboardTest, ShowsForEachInputThatBeginsAndHidesOnlyWhenTheLastOneEnds) {
  FormRun run;
  auto& driver = run.driver;
  EXPECT_EQ(driver.keyboardFrame(), std::nullopt);

  driver.tap(Locator::withPlaceholder("姓名"));
  EXPECT_EQ(driver.keyboardFrame(), kKeyboardUp);
  driver.tap(Locator::withPlaceholder("电话"));
  driver.tap(Locator::withPlaceholder("备注"));
  driver.tapAt(kBlankSpot);
  EXPECT_EQ(driver.keyboardFrame(), std::nullopt);
  // A show is posted for every input that begins editing, even when the keyboard is already up. A
  // hide comes only when editing ends with no input left.
  EXPECT_THAT(run.log, ElementsAre("begin 姓名", "show",              //
                                   "end 姓名", "begin 电话", "show",  // no hide between two fields
                                   "end 电话", "begin 备注", "show",  // nor from a field to a text view
                                   "end 备注", "hide"));              // a tap outside ends editing
  // Only the first show starts from off screen; later shows run from up to up, and the hide runs
  // from up to down.
  EXPECT_THAT(run.frames, ElementsAre(std::pair{kKeyboardDown, kKeyboardUp}, std::pair{kKeyboardUp, kKeyboardUp},
                                      std::pair{kKeyboardUp, kKeyboardUp}, std::pair{kKeyboardUp, kKeyboardDown}));

  run.log.clear();
  driver.type("姓名", "小林");
  EXPECT_THAT(run.log, ElementsAre("begin 姓名", "show", "end 姓名", "hide")) << "typing begins and ends editing";

  run.log.clear();
  driver.tap(Locator::withPlaceholder("电话"));
  // Covering the editing screen with a presented one ends the field's editing once settle has run
  // the pending work.
  driver.topScreen()->presentViewController(std::make_shared<ViewController>(), false);
  driver.settle();
  EXPECT_THAT(run.log, ElementsAre("begin 电话", "show", "end 电话", "hide"))
      << "a screen that goes takes its field's keyboard with it";
  EXPECT_EQ(driver.keyboardFrame(), std::nullopt);
}

TEST(KeyboardTest, SaysItHasMovedOnTheNextTurnWithTheInfoOfItsMove) {
  FormRun run;
  auto& driver = run.driver;
  std::vector<std::pair<Rect, Rect>> didFrames;
  for (const char* name : {kKeyboardDidShowNotification, kKeyboardDidHideNotification}) {
    NotificationCenter::defaultCenter().addObserver(name, nullptr, [&](const Notification& n) {
      auto info = KeyboardInfo::of(n);
      ASSERT_TRUE(info) << n.name << " carries the keyboard's info";
      run.log.push_back(n.name == kKeyboardDidShowNotification ? "did show" : "did hide");
      didFrames.push_back({info->beginFrame, info->endFrame});
    });
  }
  auto name = driver.findAs<TextField>(Locator::withPlaceholder("姓名"));
  name->becomeFirstResponder();
  // Right after becomeFirstResponder, only the will-show has arrived; settle delivers the did-show
  // on a later turn of the loop.
  EXPECT_THAT(run.log, ElementsAre("begin 姓名", "show")) << "not while the keyboard is still moving";
  driver.settle();
  driver.tap(Locator::withPlaceholder("电话"));
  driver.tapAt(kBlankSpot);
  EXPECT_THAT(run.log, ElementsAre("begin 姓名", "show", "did show",                 //
                                   "end 姓名", "begin 电话", "show", "did show",  //
                                   "end 电话", "hide", "did hide"));
  // Each did notification carries the same begin and end frames as the will notification before
  // it.
  EXPECT_EQ(didFrames, run.frames);
}

TEST(KeyboardTest, ANonEditableTextViewTakesNoKeyboard) {
  FormRun run;
  run.driver.tap(Locator::withPlaceholder("姓名"));
  auto note = run.driver.findAs<TextView>(Locator::withPlaceholder("备注"));
  // Once not editable, tapping the note leaves 姓名 as first responder and posts no further
  // notifications.
  note->setEditable(false);
  run.driver.tap(Locator::withPlaceholder("备注"));
  EXPECT_EQ(run.driver.keyboardFrame(), kKeyboardUp) << "the field keeps editing";
  EXPECT_THAT(run.log, ElementsAre("begin 姓名", "show"));
}

TEST(KeyboardTest, TheManagerMovesTheScreenJustClearOfTheKeyboardAndBack) {
  struct Case {
    Switches switches;
    double noteEditing;     // the screen's top while the note at 560..640 is edited
    double addressEditing;  // then while the field at 400..440 is
  };
  // The keyboard's top is at 451, the toolbar's at 407; the input's bottom ends 10 above.
  const Case cases[] = {
      {{true, true, true}, -243, -43},
      {{true, false, true}, -199, 0},
      {{false, true, true}, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "enabled " << c.switches.enabled << ", toolbar " << c.switches.toolbar);
    FormRun run(c.switches);
    auto& driver = run.driver;
    driver.tap(Locator::withPlaceholder("备注"));
    EXPECT_EQ(run.screenTop(), c.noteEditing);
    if (c.noteEditing != 0) {
      // The move is animated under the "frame" key with the keyboard's 0.25 s duration.
      auto moved = driver.window()->screenView()->animationForKey("frame");
      ASSERT_TRUE(moved) << "the screen moves with the keyboard";
      EXPECT_EQ(moved->animation.duration, 0.25);
    }
    driver.tap(Locator::withPlaceholder("地址"));
    EXPECT_EQ(run.screenTop(), c.addressEditing) << "placed again for the next input";
    driver.tapAt(kBlankSpot);
    EXPECT_EQ(driver.keyboardFrame(), std::nullopt);
    EXPECT_EQ(run.screenTop(), 0) << "back when the keyboard goes down";
  }
}

TEST(KeyboardTest, ATouchOutsideEndsEditingOnlyWhenSwitchedOnAndNotOnAControl) {
  for (bool resign : {true, false}) {
    SCOPED_TRACE(resign);
    FormRun run({true, true, resign});
    auto& driver = run.driver;
    driver.tap(Locator::withPlaceholder("地址"));
    // Tapping 保存 while 地址 is editing counts a save and leaves the keyboard up, whatever the resign
    // switch says.
    driver.tap("保存");
    EXPECT_EQ(run.screen().saves, 1) << "the tap still reaches the button";
    EXPECT_EQ(driver.keyboardFrame(), kKeyboardUp) << "a button keeps its tap to itself";
    driver.tapAt(kBlankSpot);
    // Only a tap on blank space with the switch on ends editing, so the keyboard is still up
    // exactly when resign is false.
    EXPECT_EQ(driver.keyboardFrame().has_value(), !resign);
  }
}

}  // namespace
}  // namespace platform::testing
