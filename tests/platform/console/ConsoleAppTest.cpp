/*
 * Checks the console front end in two parts. parseConsoleFlags takes out its own home, screen and
 * script flags and returns every other argument in its original order. runConsoleApp makes the
 * documents folder and sets the screen size and the clock before it calls the delegate factory,
 * then runs a script in place of the input and clears the app's state when it ends. When something
 * keeps the app from starting, it returns 1 and writes the reason to the error stream.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "../testing/SampleApp.h"
#include "console/ConsoleApp.h"
#include "controllers/Window.h"
#include "core/RunLoop.h"
#include "core/TemporaryDirectory.h"

namespace platform {
namespace {

// The flags arrive as "--screen=320x568" and as a flag followed by a separate value, and both
// forms are accepted. Unknown flags pass through with their values in the order given.
TEST(ConsoleFlagsTest, TakesItsOwnFlagsAndLeavesTheAppsInOrder) {
  ConsoleAppOptions defaults;
  defaults.home = "/default/home";
  auto flags = parseConsoleFlags(
      {"--base-url", "http://x/", "--screen=320x568", "--home", "/tmp/h", "-v", "--script", "walk.txt"}, defaults);
  EXPECT_EQ(flags.options.home, "/tmp/h");
  EXPECT_EQ(flags.options.screen, (Size{320, 568}));
  EXPECT_EQ(flags.options.script, std::filesystem::path("walk.txt"));
  EXPECT_EQ(flags.unparsed, (std::vector<std::string>{"--base-url", "http://x/", "-v"}));

  // With no arguments, every option keeps the value from the defaults passed in, or the built-in
  // default screen size, and no script is set.
  auto plain = parseConsoleFlags(std::vector<std::string>{}, defaults);
  EXPECT_EQ(plain.options.home, "/default/home");
  EXPECT_EQ(plain.options.screen, Screen::kDefaultSize);
  EXPECT_FALSE(plain.options.script);

  // In turn: a flag with no value, an empty value after "=", a size with no height, a zero width,
  // a size that is not a number, and a size with three parts.
  for (std::vector<std::string> bad : {std::vector<std::string>{"--home"},
                                       {"--script="},
                                       {"--screen", "320"},
                                       {"--screen", "0x568"},
                                       {"--screen", "axb"},
                                       {"--screen", "320x568x1"}}) {
    // This overload takes only the arguments, so a missing value is refused whatever the defaults
    // are.
    EXPECT_THROW(parseConsoleFlags(bad), ConsoleFlagError) << bad.front();
  }
}

TEST(ConsoleAppTest, SetsTheProcessUpRunsTheScriptAndResetsAfterwards) {
  TemporaryDirectory temp("console-app-test");
  ConsoleAppOptions options;
  options.home = temp.path() / "home" / "docs";
  options.screen = {320, 568};
  options.script = temp.path() / "walk.txt";
  // The script checks for a title, taps a row, waits up to one second for its detail, then waits
  // briefly.
  std::ofstream(*options.script) << "expect 班级\ntap 二班\nwaitfor 王老师 1\nwait 0.02\n";

  std::filesystem::path homeAtLaunch;
  Size screenAtLaunch;
  bool realClock = false;
  // If this input were read, its tap would print its text. The check on the output below proves
  // that a script replaces the input.
  std::istringstream unusedInput("tap 不会执行\n");
  std::ostringstream out, err;
  int status = runConsoleApp(
      options,
      [&] {
        homeAtLaunch = Application::shared().documentsPath();
        screenAtLaunch = Screen::main().bounds().size;
        realClock = !RunLoop::main().clock().isVirtual();
        return std::make_shared<testing::SampleApp>();
      },
      unusedInput, out, err);

  EXPECT_EQ(status, 0) << err.str();
  EXPECT_EQ(homeAtLaunch, options.home);
  EXPECT_TRUE(std::filesystem::is_directory(options.home));
  EXPECT_EQ(screenAtLaunch, (Size{320, 568}));
  EXPECT_TRUE(realClock);
  EXPECT_NE(out.str().find("title: 二班"), std::string::npos) << out.str();
  EXPECT_EQ(out.str().find("不会执行"), std::string::npos) << "the script, not the input";
  // Once runConsoleApp returns, no key window is left behind for later tests.
  EXPECT_EQ(Application::shared().keyWindow(), nullptr) << "the app's state is gone";
}

TEST(ConsoleAppTest, TheDocumentsFolderItMakesIsTheOwnersAloneWhateverTheUmask) {
  TemporaryDirectory temp("console-app-test");
  ConsoleAppOptions options;
  options.home = temp.path() / "home" / "docs";
  std::istringstream input("quit\n");
  std::ostringstream out, err;
  // With the umask at 0, new folders would otherwise get every permission bit. Both the parent
  // that is made and the leaf must still end up owner-only.
  const mode_t before = ::umask(0);
  const int status = runConsoleApp(options, [] { return std::make_shared<testing::SampleApp>(); }, input, out, err);
  ::umask(before);
  EXPECT_EQ(status, 0) << err.str();
  for (const auto& folder : {temp.path() / "home", options.home}) {
    EXPECT_EQ(std::filesystem::status(folder).permissions() & std::filesystem::perms::mask,
              std::filesystem::perms::owner_all)
        << folder;
  }
}

TEST(ConsoleAppTest, ReportsWhatKeepsItFromStarting) {
  TemporaryDirectory temp("console-app-test");
  auto app = [] { return std::make_shared<testing::SampleApp>(); };
  struct Case {
    ConsoleAppOptions options;
    ApplicationDelegateFactory factory;
    std::string message;
  };
  // This is an empty plain file, so a folder path beneath it cannot be created.
  std::ofstream(temp.path() / "file") << "";
  // The cases are: an empty home, a home under a file, a script that does not exist, and a factory
  // that returns no delegate. Each must return 1 and name its reason.
  const Case cases[] = {
      {{"", Screen::kDefaultSize, std::nullopt, {}}, app, "no documents folder"},
      {{temp.path() / "file" / "sub", Screen::kDefaultSize, std::nullopt, {}}, app, "cannot make the documents folder"},
      {{temp.path(), Screen::kDefaultSize, temp.path() / "missing.txt", {}}, app, "cannot read the script"},
      {{temp.path(), Screen::kDefaultSize, std::nullopt, {}},
       [] { return nullptr; },
       "the app did not finish launching"},
  };
  for (const auto& c : cases) {
    std::istringstream in;
    std::ostringstream out, err;
    EXPECT_EQ(runConsoleApp(c.options, c.factory, in, out, err), 1) << c.message;
    EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
  }
}

}  // namespace
}  // namespace platform
