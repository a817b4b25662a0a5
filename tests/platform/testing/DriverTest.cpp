/*
 * Tests the Driver harness, which launches an application delegate under a virtual clock, reads
 * the screen back as text, and acts on it through text, tag, test id or placeholder locators. The
 * fixture launches SampleApp against the driver's fake server. Each test then taps, types or
 * advances time and checks the screen, alerts, HUDs or recorded requests. Failed actions throw
 * reader::ActionError, whose message names what was sought and includes a dump of the screen. The
 * last tests build Drivers directly to check pending timers at finish and the state each new
 * Driver starts from.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "SampleApp.h"
#include "core/Timer.h"
#include "core/RunLoop.h"
#include "reader/ActionError.h"
#include "testing/Driver.h"
#include "views/TextField.h"

namespace platform::testing {
namespace {

using reader::BarSide;
using reader::Locator;
using namespace std::chrono_literals;

class DriverTest : public ::testing::Test {
 protected:
  // The factory lambda runs inside launch and reads the server's base URL, so the server must
  // already exist; a Driver built with the server switched off throws std::logic_error from
  // server(), as the last test shows. ASSERT here stops the test when launch fails.
  void SetUp() override {
    ASSERT_TRUE(driver.launch([this] { return std::make_shared<SampleApp>(driver.server().baseURL()); }));
  }
  // Only valid after SetUp's launch has succeeded, since it dereferences the delegate cast to
  // SampleApp.
  SampleApp& app() { return *driver.delegate<SampleApp>(); }

  Driver driver;
};

TEST_F(DriverTest, LaunchShowsTheFirstTabAsAPersonReadsIt) {
  // One line per visible element from top to bottom: a row's second label follows " | ", " >"
  // marks a row that opens a screen, and tabs carry [badge N] and [selected].
  EXPECT_EQ(driver.screenText(),
            "title: 班级\n"
            "right: 更多\n"
            "section: 小班\n"
            "row: 一班 >\n"
            "row: 二班 >\n"
            "section: 大班\n"
            "row: 三班 | 30人 >\n"
            "tab: 班级 [selected]\n"
            "tab: 表单 [badge 3]\n");
  EXPECT_EQ(driver.rows(), (std::vector<std::string>{"一班", "二班", "三班 | 30人"}));
  // The list tagged "classes" holds every row, so scoping by it gives the same three rows as the
  // whole screen.
  EXPECT_EQ(driver.rows(Locator::withTestId("classes")), driver.rows());
  EXPECT_EQ(driver.rows(Locator::withText("三班")), (std::vector<std::string>{"三班 | 30人"}));
  // within narrows the search to inside the outer match: "30人" is a label of the "三班" row, so the
  // same text is absent inside "一班".
  EXPECT_TRUE(driver.exists(Locator::withText("30人").within(Locator::withText("三班"))));
  EXPECT_FALSE(driver.exists(Locator::withText("30人").within(Locator::withText("一班"))));
  EXPECT_TRUE(std::filesystem::is_directory(driver.documentsPath()));
  // The app sees the same per-driver documents folder through Application::shared(), which is why
  // the folder must exist before launch.
  EXPECT_EQ(Application::shared().documentsPath(), driver.documentsPath());
}

TEST_F(DriverTest, SelectingARowPushesItsScreenAndTheLeftItemGoesBack) {
  driver.selectRow("二班");
  EXPECT_EQ(driver.title(), "二班");
  EXPECT_EQ(driver.barItems(BarSide::left), (std::vector<std::string>{"返回"}));
  EXPECT_TRUE(driver.shows("王老师"));
  // shows() considers only what is on screen; the pushed screen fully covers the list, so its rows
  // no longer count.
  EXPECT_FALSE(driver.shows("一班")) << "the covered list is not on screen";

  driver.tapLeftBarItem();
  EXPECT_EQ(driver.title(), "班级");

  driver.tap("三班");  // a row's second label is a place to tap it too
  EXPECT_EQ(driver.title(), "三班");
  EXPECT_TRUE(driver.swipeBack());
  EXPECT_EQ(driver.title(), "班级");
  EXPECT_FALSE(driver.swipeBack()) << "nothing to go back to on the root";
}

TEST_F(DriverTest, AnAlertIsModalAndItsPressLeadsToAToastThatGoesAfterASecond) {
  driver.selectRow("一班");
  driver.tap("删除班级");
  auto alert = driver.alert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title, "提示");
  EXPECT_EQ(alert->message, "确定删除一班?");
  EXPECT_EQ(alert->buttons, (std::vector<std::string>{"取消", "删除"}));
  // While an alert is up, taps on the screen under it throw instead of being ignored, and a button
  // title the alert lacks throws too.
  EXPECT_THROW(driver.tap("删除班级"), reader::ActionError) << "the screen under an alert takes no taps";
  EXPECT_THROW(driver.pressAlertButton("好的"), reader::ActionError);

  driver.pressAlertButton("删除");
  EXPECT_FALSE(driver.alert());
  ASSERT_TRUE(driver.hud());
  EXPECT_EQ(driver.hud()->mode, HUDMode::text);
  EXPECT_EQ(driver.hud()->text, "已删除");
  EXPECT_EQ(driver.title(), "班级");
  // The toast goes at exactly 1000 ms of virtual time: 999 ms keeps it on screen, and one more ms
  // removes it.
  driver.advance(999);
  EXPECT_TRUE(driver.hud());
  driver.advance(1);
  EXPECT_FALSE(driver.hud());
}

TEST_F(DriverTest, ARightItemOpensASheetWhoseButtonsArePressedByTitle) {
  driver.tapRightBarItem("更多");
  ASSERT_TRUE(driver.sheet());
  EXPECT_EQ(driver.sheet()->title, "操作");
  EXPECT_EQ(driver.sheet()->buttons, (std::vector<std::string>{"刷新", "退出", "取消"}));
  // Sheet buttons go through the same pressAlertButton call as alert buttons, and pressing one
  // dismisses the sheet.
  driver.pressAlertButton("刷新");
  EXPECT_FALSE(driver.sheet());
  EXPECT_EQ(app().sheetPresses, (std::vector<std::string>{"刷新"}));
}

TEST_F(DriverTest, FieldsAreFoundByPlaceholderTagAndTestIdAndTypedAsAPersonTypes) {
  driver.tapTab("表单");
  auto tabs = driver.tabs();
  ASSERT_EQ(tabs.size(), 2u);
  EXPECT_FALSE(tabs[0].selected);
  EXPECT_TRUE(tabs[1].selected);
  EXPECT_EQ(tabs[1].badge, "3");
  EXPECT_EQ(driver.title(), "登录");

  driver.type("请输入手机号", "13800138000");
  driver.type(Locator::withTag(2), "ab1");
  driver.type(Locator::withTestId("note"), "早到");
  // The password field's text() holds the typed "ab1", while screenText shows it as three bullets,
  // one per character.
  EXPECT_EQ(driver.findAs<TextField>(Locator::withTag(2))->text(), "ab1");
  EXPECT_EQ(driver.screenText(),
            "title: 登录\n"
            "field \"请输入手机号\": 13800138000\n"
            "field \"请输入密码\": \u2022\u2022\u2022\n"
            "text view \"备注\": 早到\n"
            "button: 提交\n"
            "tab: 班级\n"
            "tab: 表单 [badge 3] [selected]\n");

  // Typing an empty string clears the phone field. Tapping the element tagged 10 then raises an
  // alert whose message is that field's placeholder, and 确定 dismisses it.
  driver.type("请输入手机号", "");
  driver.tap(Locator::withTag(10));
  ASSERT_TRUE(driver.alert());
  EXPECT_EQ(driver.alert()->message, "请输入手机号");
  driver.pressAlertButton("确定");
  EXPECT_FALSE(driver.alert());
}

TEST_F(DriverTest, AHudCoveringTheScreenTakesTheTapsMeantForWhatIsUnderIt) {
  driver.tapTab("表单");
  auto hud = app().hud();
  // The HUD is added over the form only, so tab and bar taps still reach their targets.
  driver.topScreen()->view()->addSubview(hud);
  hud->show(false);
  // A tap on a covered element goes to whatever hit-testing finds on top and does not throw, but
  // typing into a covered field throws ActionError.
  driver.tap("提交");
  EXPECT_FALSE(driver.alert()) << "the HUD took the tap";
  EXPECT_THROW(driver.type("请输入手机号", "1"), reader::ActionError) << "a covered field cannot be typed in";

  hud->hide(false);
  driver.tap("提交");
  EXPECT_TRUE(driver.alert());
  driver.pressAlertButton("确定");

  driver.tapTab("班级");
  driver.selectRow("一班");
  // Added to the window, the HUD also covers the navigation bar, so the back item does nothing
  // until the HUD hides.
  driver.window()->addSubview(hud);  // over the bars too
  hud->show(false);
  driver.tapLeftBarItem();
  EXPECT_EQ(driver.title(), "一班");
  hud->hide(false);
  driver.tapLeftBarItem();
  EXPECT_EQ(driver.title(), "班级");
}

TEST_F(DriverTest, RunUntilTakesADelayedReplyAtItsMoment) {
  // The reply is held for 300 ms of virtual time, not wall time, so the HUD stays up until the
  // clock reaches that moment.
  driver.server().reply("/submit", ScriptedReply::text("提交成功", "text/plain").after(300ms));
  driver.tapTab("表单");
  driver.type("请输入手机号", "13800138000");
  driver.tap("提交");
  ASSERT_TRUE(driver.hud());
  EXPECT_EQ(driver.hud()->text, "正在提交...");
  EXPECT_EQ(driver.hud()->mode, HUDMode::indeterminate);
  driver.tap("提交");  // while the HUD covers the form, a second tap sends nothing

  const Millis sent = driver.clock().now();
  ASSERT_TRUE(driver.runUntil([&] { return driver.shows("提交成功"); }));
  EXPECT_EQ(driver.clock().now() - sent, 300) << "the clock moves to the reply's moment, no further";
  EXPECT_FALSE(driver.hud());
  ASSERT_EQ(driver.server().requestCount(), 1u);
  EXPECT_EQ(driver.server().requests()[0].formValue("phone"), "13800138000");
}

// A scripted reply is a timer on the virtual clock: nothing of it shows before its moment,
// a dropped connection fails at its moment, and a tap returns before any reply.
TEST_F(DriverTest, AScriptedReplyComesAtItsMomentOnTheVirtualClock) {
  // Each case gives the reply to script, the virtual ms after the tap at which it lands, and the
  // text then shown.
  struct Case {
    const char* what;
    ScriptedReply reply;
    Millis at;
    std::string shown;
  };
  const Case cases[] = {
      {"dropped", ScriptedReply::dropped().after(200ms), 200, "网络错误"},
      {"answered", ScriptedReply::text("提交成功", "text/plain").after(300ms), 300, "提交成功"},
      {"answered at once", ScriptedReply::text("已收到", "text/plain"), 0, "已收到"},
  };
  driver.tapTab("表单");
  driver.type("请输入手机号", "13800138000");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case reuses the same filled form and replaces the /submit reply before tapping again.
    driver.server().reply("/submit", c.reply);
    driver.tap("提交");
    EXPECT_TRUE(driver.hud()) << "a tap returns before the reply";
    // For a 200 ms case the clock first moves 199 ms with the HUD still up and nothing shown, then
    // 1 ms more delivers it. A 0 ms reply still waits for advance(0) to run its due timer.
    if (c.at > 0) {
      driver.advance(c.at - 1);
      EXPECT_TRUE(driver.hud());
      EXPECT_FALSE(driver.shows(c.shown));
    }
    driver.advance(c.at > 0 ? 1 : 0);
    EXPECT_FALSE(driver.hud());
    EXPECT_TRUE(driver.shows(c.shown));
  }
}

// Each case pairs an action that must fail on the root screen with the exact reason text
// ActionError must carry.
TEST_F(DriverTest, AFailedFindNamesWhatWasSoughtAndShowsTheScreen) {
  struct Case {
    std::function<void()> act;
    std::string reason;
  };
  std::vector<Case> cases = {
      {[&] { driver.tap("没有"); }, "no button, row, cell, label, bar item or tab on screen reads \"没有\""},
      {[&] { driver.tap(Locator::withTag(99)); }, "nothing on screen has #99"},
      {[&] { driver.type("没有", "x"); },
       "no field or text view on screen has the placeholder, text or row label \"没有\""},
      {[&] { driver.selectRow("班级"); }, "no row on screen reads \"班级\""},
      {[&] { driver.tapLeftBarItem(); }, "the top screen has no left bar item"},
      {[&] { driver.tapTab("我的"); }, "no tab on screen reads \"我的\""},
      {[&] { driver.find("没有"); }, "nothing on screen matches \"没有\""},
      {[&] { driver.tap(Locator::withText("30人").within(Locator::withText("一班"))); },
       "no button, row, cell, label, bar item or tab on screen reads \"30人\" within \"一班\""},
      {[&] { driver.rows(Locator::withTestId("students")); }, "nothing on screen matches #students"},
  };
  for (const auto& c : cases) {
    try {
      c.act();
      // Reached only if act() did not throw, which counts as a failure in itself.
      ADD_FAILURE() << "no error for: " << c.reason;
    } catch (const reader::ActionError& e) {
      EXPECT_EQ(e.reason(), c.reason);
      // what() must include the screen dump, so its "title: 班级" line appears in the message.
      EXPECT_NE(std::string(e.what()).find("title: 班级\n"), std::string::npos) << e.what();
    }
  }
}

TEST(DriverTimers, APendingOneShotTimerFailsTheTestUnlessDeclared) {
  // EXPECT_NONFATAL_FAILURE, from gtest-spi, captures the failure that finish() reports for one
  // undeclared 5000 ms one-shot timer and checks its message.
  EXPECT_NONFATAL_FAILURE(
      {
        Driver driver;
        driver.launch([] { return std::make_shared<SampleApp>(); });
        RunLoop::main().schedule(5000, [] {});
        driver.finish();
      },
      "1 one-shot timer(s) pending at the end of the test, 0 expected");

  {
    Driver driver;
    RunLoop::main().schedule(5000, [] {});
    driver.expectPendingTimers(1);
  }
  {
    Driver driver;
    RunLoop::main().schedule(5000, [] {});
    RunLoop::main().schedule(6000, [] {});
    driver.allowPendingTimers();
  }
  {
    Driver driver;
    // A repeating 3.0 s timer is not counted as a pending one-shot timer, even though it has not
    // fired after 1000 ms.
    auto banner = Timer::scheduledTimer(3.0, true, [] {});  // repeating timers may run on
    driver.advance(1000);
  }
  // Every Driver above has finished by now, and none has left a one-shot timer on the main loop.
  EXPECT_EQ(RunLoop::main().pendingOneShotTimers(), 0u) << "finishing leaves a clean loop";
}

TEST(DriverSetUp, EachDriverStartsFreshAndRemovesItsDocumentsFolder) {
  std::filesystem::path folder;
  {
    Driver driver(DriverOptions{{320, 568}, false});
    folder = driver.documentsPath();
    std::filesystem::create_directories(folder / "db");
    EXPECT_EQ(Screen::main().width(), 320);
    EXPECT_THROW(driver.server(), std::logic_error);
    EXPECT_EQ(RunLoop::main().now(), VirtualClock::kDefaultStart);
    driver.advance(1500);
    // The clock starts at kDefaultStart and moves only by advance: 1500 ms gives kDefaultStart +
    // 1500.
    EXPECT_EQ(driver.clock().now(), VirtualClock::kDefaultStart + 1500);
  }
  // Destroying the Driver removes its documents folder along with anything created inside it.
  EXPECT_FALSE(std::filesystem::exists(folder));
  Driver next;
  EXPECT_EQ(RunLoop::main().now(), VirtualClock::kDefaultStart);
  EXPECT_EQ(Application::shared().keyWindow(), nullptr);
  // A new Driver resets the clock, has no key window yet, and is back to the default 375 width.
  EXPECT_EQ(Screen::main().width(), 375);
}

}  // namespace
}  // namespace platform::testing
