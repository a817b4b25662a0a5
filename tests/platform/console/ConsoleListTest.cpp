// The console's list and gesture commands on the list app (testing/ListApp.h).
#include <gtest/gtest.h>

#include <sstream>

#include "../testing/ListApp.h"
#include "console/Console.h"
#include "console/ConsoleCommand.h"
#include "testing/Driver.h"

namespace platform::testing {
namespace {

// Unlike ConsoleFixture, this fixture uses a Driver with its default options and leaves launching
// to each test, so each test can pick the sections the list app shows.
class ConsoleListTest : public ::testing::Test {
 protected:
  // Call this before `run`; the app is built from `sections` for this test alone.
  void launch(std::vector<NameSection> sections) {
    ASSERT_TRUE(driver.launch([&] { return std::make_shared<ListApp>(sections); }));
  }
  // Both streams are cleared first, so `out` and `err` hold only this script's transcript and
  // reason.
  int run(const std::string& script) {
    std::istringstream in(script);
    out.str("");
    err.str("");
    return runConsole(in, out, err);
  }
  // The last screen the run printed, without the commands after it.
  std::string lastScreen() const {
    auto o = out.str();
    auto at = o.rfind("--- screen ---\n");
    if (at == std::string::npos) return "";
    // 15 is the length of "--- screen ---\n" (14 characters and the newline), so the text starts
    // at the screen's first line.
    auto screen = o.substr(at + 15);
    // The next echoed command begins "\n> "; cutting at next + 1 keeps the screen's last newline,
    // so "row: A1\n> back" gives "row: A1\n".
    auto next = screen.find("\n> ");
    return next == std::string::npos ? screen : screen.substr(0, next + 1);
  }

  Driver driver;
  std::ostringstream out;
  std::ostringstream err;
};

// Four sections of ten rows: the first screen ends at B2, and three scrolls down reach D10. The
// fourth scroll stays put, and four scrolls up come back to A1.
TEST_F(ConsoleListTest, ScrollMovesTheListByAScreenAndShowSaysWhereMoreLies) {
  launch(lettered(4, 10));
  EXPECT_EQ(run("show\n"), 0);
  EXPECT_NE(lastScreen().find("row: B2\nindex: A B C D\nmore below\n"), std::string::npos)
      << lastScreen();

  EXPECT_EQ(run("scroll down\n"), 0) << err.str();
  auto middle = lastScreen();
  EXPECT_EQ(middle.find("row: A1\n"), std::string::npos) << middle;
  EXPECT_NE(middle.find("section: C\n"), std::string::npos) << "section titles in place:\n" << middle;
  // 21 is the length of "more above and below\n", so this checks that the screen ends with exactly
  // that line.
  EXPECT_EQ(middle.substr(middle.size() - 21), "more above and below\n") << middle;

  EXPECT_EQ(run("scroll down\nscroll down\nscroll down\n"), 0);  // the last one goes no further
  // 11 is the length of "more above\n": at the bottom only "above" is left.
  EXPECT_EQ(lastScreen().substr(lastScreen().size() - 11), "more above\n") << lastScreen();
  EXPECT_NE(lastScreen().find("row: D10\n"), std::string::npos);

  EXPECT_EQ(run("scroll up\nscroll up\nscroll up\nscroll up\n"), 0);
  EXPECT_NE(lastScreen().find("row: A1\n"), std::string::npos);
  EXPECT_EQ(lastScreen().substr(lastScreen().size() - 11), "more below\n");
}

// The decoration shows in the screen printed straight after `pull` and `more`. After each `wait 1`
// the app has ended it, and the last screen has a row added at the top and one at the end.
TEST_F(ConsoleListTest, PullAndMoreShowTheRefreshingDecorationUntilTheAppEndsIt) {
  launch(lettered(1, 3));
  EXPECT_EQ(run("pull\nexpect 正在刷新\nwait 1\nmore\nexpect 正在加载\nwait 1\n"), 0) << err.str();
  const std::string o = out.str();
  EXPECT_NE(o.find("> pull\n--- screen ---\ntitle: 名单\nright: 图片\nrefresh: 正在刷新… [refreshing]\n"),
            std::string::npos)
      << o;
  EXPECT_NE(o.find("row: A3\nrefresh: 正在加载… [refreshing]\n"), std::string::npos) << o;
  EXPECT_EQ(lastScreen().find("refresh"), std::string::npos) << lastScreen();
  EXPECT_NE(lastScreen().find("row: 新同学\nrow: A1\nrow: A2\nrow: A3\nrow: A+1\n"), std::string::npos) << lastScreen();
}

// After a swipe, the row's actions are printed indented under it. Tapping 删除 then removes A2 from
// section A, and section B follows A3.
TEST_F(ConsoleListTest, SwipeShowsARowsActionsAndTapPressesOne) {
  launch(lettered(2, 3));
  EXPECT_EQ(run("swipe A2\ntap 删除\n"), 0) << err.str();
  const std::string o = out.str();
  EXPECT_NE(o.find("> swipe A2\n--- screen ---\n"), std::string::npos);
  EXPECT_NE(o.find("row: A2\n  button: 删除\nrow: A3\n"), std::string::npos) << o;
  EXPECT_NE(lastScreen().find("section: A\nrow: A1\nrow: A3\nsection: B\n"), std::string::npos) << lastScreen();
}

TEST_F(ConsoleListTest, HoldLongPressesForAsLongAsItNeeds) {
  launch(lettered(2, 3));
  auto start = driver.clock().now();
  EXPECT_EQ(run("hold B2\nexpect 长按\nalert 好\nhold #talk\nexpect 录好了\n"), 0) << err.str();
  // Each hold ran the virtual clock for 800 ms, so the two holds together move it by 1600 ms.
  EXPECT_EQ(driver.clock().now() - start, 800 + 800) << "each press held for the longest recogniser under it";
  EXPECT_NE(out.str().find("alert: 长按\n  message: B2\n"), std::string::npos) << out.str();
}

TEST_F(ConsoleListTest, HelpListsTheCommandsAndLeavesTheScreen) {
  launch(lettered(1, 3));
  EXPECT_EQ(run("help\n"), 0);
  EXPECT_NE(out.str().find("> help\n" + consoleCommandHelp()), std::string::npos) << out.str();
  // rfind returning 0 means the only "--- screen ---" is the one printed at the start, so help
  // printed no new screen.
  EXPECT_EQ(out.str().rfind("--- screen ---"), 0u) << "help changes nothing on screen";
}

TEST_F(ConsoleListTest, AMisusedListOrGestureCommandEndsTheRunWithStatusOne) {
  launch(lettered(1, 3));
  struct Case {
    std::string script;
    std::string reason;
  };
  const Case onThePicture[] = {
      {"scroll down\n", "line 1: no list is on screen to scroll down\n"},
      {"scroll up\n", "line 1: no list is on screen to scroll up\n"},
      {"pull\n", "line 1: no list is on screen to pull\n"},
      {"more\n", "line 1: no list is on screen to pull up\n"},
      {"hold #picture\n", "line 1: nothing at #picture responds to a long press\n"},
      {"swipe A1\n", "line 1: no row on screen reads \"A1\" to swipe\n"},
  };
  const Case onTheList[] = {
      {"swipe 没有\n", "line 1: no row on screen reads \"没有\" to swipe\n"},
      {"hold 没有\n", "line 1: nothing on screen has \"没有\" to hold\n"},
      {"tap 删除\n", "line 1: no button, row, cell, label, bar item or tab on screen reads \"删除\"\n"},
  };
  for (const auto& c : onTheList) {
    EXPECT_EQ(run(c.script + "expect 不会执行\n"), 1) << c.script;
    EXPECT_EQ(err.str().substr(0, c.reason.size()), c.reason) << c.script;
  }
  ASSERT_EQ(run("tap 图片\n"), 0);
  for (const auto& c : onThePicture) {
    EXPECT_EQ(run(c.script + "expect 不会执行\n"), 1) << c.script;
    EXPECT_EQ(err.str().substr(0, c.reason.size()), c.reason) << c.script;
  }
  // An unknown direction makes the line unparsable: status 2, and `err` holds only the reason,
  // with no screen after it.
  EXPECT_EQ(run("scroll sideways\n"), 2);
  EXPECT_EQ(err.str(), "line 1: scroll needs down or up\n");
}

}  // namespace
}  // namespace platform::testing
