// What covers the target of a console command: every command that touches the screen
// waits for a toast over it to pass and is refused under a busy spinner, a tap on what
// a view drawn over it or a clear layer hides is refused with what lies there, and
// `tap outside` touches the front-most cover.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "ConsoleFixture.h"
#include "console/Console.h"
#include "controllers/Application.h"
#include "controllers/PickerView.h"
#include "controllers/ProgressHUD.h"
#include "core/RunLoop.h"
#include "views/Button.h"
#include "views/GestureRecognizer.h"
#include "views/ImageView.h"

namespace platform::testing {
namespace {

class ClassWheel : public PickerViewDataSource, public PickerViewDelegate {
 public:
  int numberOfComponents(PickerView&) override { return 1; }
  int numberOfRowsInComponent(PickerView&, int) override { return 2; }
  std::optional<std::string> titleForRow(PickerView&, int row, int) override { return row == 0 ? "小一班" : "大一班"; }
};

class ConsoleCoverTest : public ConsoleFixture {
 protected:
  // The app's HUD over the whole window: a toast that hides after a second, or a
  // spinner that stays.
  void showHud(HUDMode mode, const std::string& text) {
    auto hud = driver.delegate<SampleApp>()->hud();
    hud->setMode(mode);
    hud->setLabelText(text);
    driver.window()->addSubview(hud);
    hud->show(false);
    if (mode == HUDMode::text) hud->hide(false, 1.0);
  }
  void hideHud() { driver.delegate<SampleApp>()->hud()->hide(false); }
  // Runs the one command `line`, which is refused with `reason`.
  void expectRefused(const std::string& line, const std::string& reason) {
    EXPECT_EQ(run(line + "\n"), 1);
    EXPECT_EQ(err.str().rfind("line 1: " + reason + "\n", 0), 0u) << err.str();
  }

  std::shared_ptr<ClassWheel> classes = std::make_shared<ClassWheel>();
};

struct Touch {
  std::string setup;    // run before the HUD shows
  std::string command;
  std::string covered;  // what the refusal under the spinner says is covered, and the verb
  std::string after;    // what shows once the command has acted under a passing toast,
                        // or with `refused`, the command's own reason then
  bool refused = false;
};

const std::vector<Touch> kTouches = {
    {"tap 二班\n", "back", "the back item is covered by the busy spinner \"正在加载\"; a tap", "三班"},
    {"", "tab 表单", "the tab \"表单\" is covered by the busy spinner \"正在加载\"; a tap", "请输入手机号"},
    {"", "tap 二班", "\"二班\" is covered by the busy spinner \"正在加载\"; a tap", "班主任: 王老师"},
    {"tab 表单\n", "type 请输入手机号 139", "the field \"请输入手机号\" is covered by the busy spinner \"正在加载\"; a tap",
     "139"},
    {"", "hold 二班", "\"二班\" is covered by the busy spinner \"正在加载\"; a hold",
     "nothing at \"二班\" responds to a long press", true},
    {"", "swipe 二班", "the row \"二班\" is covered by the busy spinner \"正在加载\"; a swipe",
     "the row \"二班\" has no actions to show", true},
    {"", "scroll down", "the list is covered by the busy spinner \"正在加载\"; a swipe", "三班"},
    {"", "pull", "the list is covered by the busy spinner \"正在加载\"; a pull", "三班"},
    {"", "more", "the list is covered by the busy spinner \"正在加载\"; a pull", "三班"},
    {"", "wheel 大一班", "the picker wheel is covered by the busy spinner \"正在加载\"; a turn", "wheel: 大一班"},
};

TEST_F(ConsoleCoverTest, EveryTouchWaitsForAToastToPassAndIsRefusedUnderABusySpinner) {
  auto wheel = std::make_shared<PickerView>(Rect{0, 400, 375, 100});
  wheel->setDataSource(classes);
  wheel->setDelegate(classes);
  driver.topScreen()->view()->addSubview(wheel);
  for (const Touch& t : kTouches) {
    SCOPED_TRACE(t.command);
    if (!t.setup.empty()) {
      ASSERT_EQ(run(t.setup), 0) << err.str();
    }

    showHud(HUDMode::indeterminate, "正在加载");
    const std::string screenBefore = driver.screenText();
    expectRefused(t.command, t.covered + " there reaches only that");
    EXPECT_EQ(driver.screenText(), screenBefore) << "nothing under the spinner was touched";
    hideHud();

    const Millis start = RunLoop::main().now();
    showHud(HUDMode::text, "已删除");
    const int status = run(t.command + "\n");
    if (t.refused) {
      EXPECT_EQ(status, 1);
      EXPECT_EQ(err.str().rfind("line 1: " + t.after + "\n", 0), 0u) << "the real reason once the toast passed";
    } else {
      EXPECT_EQ(status, 0) << err.str();
      EXPECT_NE(driver.screenText().find(t.after), std::string::npos) << driver.screenText();
    }
    EXPECT_GE(RunLoop::main().now() - start, 1000) << "it waited for the toast to pass";
    EXPECT_EQ(out.str().find("changed nothing"), std::string::npos) << out.str();
    driver.tapTab("班级");
    for (int i = 0; i < 3 && driver.barItems(reader::BarSide::left) == std::vector<std::string>{"返回"}; ++i) {
      driver.tapLeftBarItem();
    }
  }
}

TEST_F(ConsoleCoverTest, ATapOnWhatAViewDrawnOverItHidesIsRefusedWithWhatLiesThere) {
  // A bar from the third row down, as the pickers' choose-all bar lies over the end of
  // their lists, and a clear button across the first row, as a choice's toggle lies.
  const Rect screen = driver.window()->bounds();
  const Rect third = driver.find("三班")->convertToRoot(driver.find("三班")->bounds());
  auto bar = std::make_shared<View>(Rect{0, third.y() - 5, screen.width(), screen.height() - third.y() + 5});
  bar->setBackgroundColor(Color::rgb(240, 240, 240));
  auto sure = std::make_shared<Button>(ButtonType::custom, bar->bounds());
  sure->setTitle("确定");
  bar->addSubview(sure);
  driver.window()->addSubview(bar);
  auto toggle = std::make_shared<Button>(ButtonType::custom, driver.find("一班")->convertToRoot(driver.find("一班")->bounds()));
  driver.window()->addSubview(toggle);
  driver.settle();

  expectRefused("tap 三班", "\"三班\" is covered by what lies over it (button: 确定); a tap there reaches only that");
  EXPECT_EQ(driver.title(), "班级");

  EXPECT_EQ(run("tap 一班\n"), 0) << "a clear button over a row covers nothing:\n" << err.str();
  EXPECT_EQ(err.str(), "");
}

TEST_F(ConsoleCoverTest, OfTwoThatReadTheSameATapTakesTheOneAViewerLeavesInSight) {
  auto picture = std::make_shared<ImageView>(Rect{20, 400, 60, 60});
  picture->setImage(Image{"http://h/upload/ppp111.png", {60, 60}});
  driver.topScreen()->view()->addSubview(picture);
  // A full-screen viewer of the same picture, which a tap on it closes.
  auto viewer = std::make_shared<View>(driver.window()->bounds());
  viewer->setBackgroundColor(Color::rgb(0, 0, 0));
  auto shown = std::make_shared<Button>(ButtonType::custom, viewer->bounds());
  shown->setImage(Image{"http://h/upload/ppp111.png", {375, 375}});
  std::weak_ptr<View> weakViewer = viewer;
  shown->addTarget(this, "close", [weakViewer](Control&) {
    if (auto open = weakViewer.lock()) open->removeFromSuperview();
  });
  viewer->addSubview(shown);
  driver.window()->addSubview(viewer);
  driver.settle();

  expectRefused("tap 二班",
                "\"二班\" is covered by what lies over it (button: [image ppp111.png]); a tap there reaches only that");

  EXPECT_EQ(run("tap ppp111.png\n"), 0) << err.str();
  EXPECT_EQ(out.str().find("note:"), std::string::npos) << "the one under the viewer is no choice:\n" << out.str();
  EXPECT_EQ(viewer->superview(), nullptr) << "the viewer's picture took the tap";
  EXPECT_EQ(run("tap 二班\n"), 0) << err.str();
  EXPECT_EQ(driver.title(), "二班");
}

// Two buttons that read the same, a toast over the first alone: the toast passes, so
// the tap waits for it and takes the first, as a person would.
TEST_F(ConsoleCoverTest, OfTwoThatReadTheSameATapWaitsForAToastOverTheFirstToPass) {
  // The first lies in a strip of its own, over which the toast shows.
  auto strip = std::make_shared<View>(Rect{0, 290, 375, 60});
  auto screen = driver.topScreen()->view();
  screen->addSubview(strip);
  std::vector<std::string> tapped;
  const std::pair<const char*, std::shared_ptr<View>> buttons[] = {{"first", strip}, {"second", screen}};
  for (const auto& [which, holder] : buttons) {
    auto button = std::make_shared<Button>(ButtonType::custom, Rect{20, holder == strip ? 10.0 : 400.0, 100, 40});
    button->setTitle("报名");
    button->addTarget(this, which, [&tapped, which = which](Control&) { tapped.push_back(which); });
    holder->addSubview(button);
  }
  auto hud = driver.delegate<SampleApp>()->hud();
  hud->setMode(HUDMode::text);
  hud->setLabelText("已保存");
  strip->addSubview(hud);
  hud->show(false);
  hud->hide(false, 1.0);
  driver.settle();

  const Millis start = RunLoop::main().now();
  ASSERT_EQ(run("tap 报名\n"), 0) << err.str();
  EXPECT_EQ(tapped, std::vector<std::string>{"first"});
  EXPECT_GE(RunLoop::main().now() - start, 1000) << "it waited for the toast over the first to pass";
}

// A clear layer over the whole screen holding a small list, closed by a tap beside the
// list, as the sign-in's saved-account list lies: clear, it still takes the touch.
TEST_F(ConsoleCoverTest, AClearLayerCoversWhatLiesUnderItAndTapOutsideTouchesIt) {
  auto layer = std::make_shared<View>(driver.window()->bounds());
  auto list = std::make_shared<Button>(ButtonType::custom, Rect{30, 300, 315, 44});
  list->setTitle("13800000001");
  list->setBackgroundColor(Color::rgb(255, 255, 255));
  layer->addSubview(list);
  auto close = std::make_shared<TapGestureRecognizer>();
  std::weak_ptr<View> weakLayer = layer;
  close->addTarget(this, "close", [weakLayer](GestureRecognizer&) {
    if (auto open = weakLayer.lock()) open->removeFromSuperview();
  });
  layer->addGestureRecognizer(close);
  driver.window()->addSubview(layer);
  driver.settle();

  expectRefused("tap 二班", "\"二班\" is covered by a clear layer (button: 13800000001); a tap there reaches only "
                          "that (`tap outside` touches it)");
  ASSERT_EQ(run("tap outside\n"), 0) << err.str();
  EXPECT_EQ(layer->superview(), nullptr);
  EXPECT_EQ(driver.title(), "班级") << "the tap reached the layer alone";
  EXPECT_EQ(run("tap 二班\n"), 0) << err.str();
  EXPECT_EQ(driver.title(), "二班");
}

TEST_F(ConsoleCoverTest, TapOutsideWithNothingCoveringTheScreenFailsWithItsReason) {
  const std::string before = driver.screenText();
  expectRefused("tap outside",
                "nothing covers the screen: `tap outside` touches a pop-over, an overlay, a dimming layer, a picture "
                "viewer, the full-screen player, an action sheet or the screen beside the keyboard, and none is open");
  EXPECT_EQ(driver.screenText(), before);

  auto window = Application::shared().keyWindow();
  Application::shared().setKeyWindow(nullptr);
  expectRefused("tap outside", "there is no key window on screen for `tap outside` to touch");
  Application::shared().setKeyWindow(window);
}

}  // namespace
}  // namespace platform::testing
