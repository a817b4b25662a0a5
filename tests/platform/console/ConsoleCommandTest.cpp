/*
 * Checks how parseCommandLine turns one console script line into a verb plus its target, text,
 * seconds, photo size and count, or list direction. Blank and comment lines yield nothing, and
 * lines it cannot run throw CommandSyntaxError. It also checks that consoleCommandHelp gives one
 * line per command, in usage order, and that a mistyped verb is answered with the nearest known
 * one.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "console/ConsoleCommand.h"

namespace platform {
namespace {

using By = reader::Locator::By;

// Fields a verb does not use are expected to be zero or empty. The exceptions are the no-number
// waits for waitfor and settle, which default to 10 seconds.
TEST(ConsoleCommandTest, ParsesEachCommandWithItsQuoting) {
  struct Case {
    std::string line;
    ConsoleVerb verb;
    By by;
    std::string target;
    int tag;
    std::string text;
    double seconds;
  };
  // A "#" followed by digits is a tag, and "#" followed by a word is a test id; once quoted, "#1
  // 班" is plain text. "tap outside" alone, even padded with spaces, is its own verb, but quoted or
  // followed by more words it is an ordinary tap. For type, the first word or quoted phrase is the
  // placeholder and the rest is the text. A trailing number on waitfor is taken as seconds only
  // when text comes before it, so "waitfor 2" waits for the text "2".
  const Case cases[] = {
      {"show", ConsoleVerb::show, By::text, "", 0, "", 0},
      {"  quit \r", ConsoleVerb::quit, By::text, "", 0, "", 0},
      {"back", ConsoleVerb::back, By::text, "", 0, "", 0},
      {"tap 登录", ConsoleVerb::tap, By::text, "登录", 0, "", 0},
      {"tap 忘记 密码", ConsoleVerb::tap, By::text, "忘记 密码", 0, "", 0},
      {"tap #12", ConsoleVerb::tap, By::tag, "", 12, "", 0},
      {"tap #login", ConsoleVerb::tap, By::testId, "login", 0, "", 0},
      {"tap \"#1 班\"", ConsoleVerb::tap, By::text, "#1 班", 0, "", 0},
      {"tap  outside ", ConsoleVerb::outside, By::text, "", 0, "", 0},
      {"tap \"outside\"", ConsoleVerb::tap, By::text, "outside", 0, "", 0},
      {"tap outside 2", ConsoleVerb::tap, By::text, "outside 2", 0, "", 0},
      {"type 请输入手机号 13800138000", ConsoleVerb::type, By::placeholder, "请输入手机号", 0, "13800138000", 0},
      {"type \"请输入 手机号\" 138 00", ConsoleVerb::type, By::placeholder, "请输入 手机号", 0, "138 00", 0},
      {"type #1 \" a b \"", ConsoleVerb::type, By::tag, "", 1, " a b ", 0},
      {"type #note", ConsoleVerb::type, By::testId, "note", 0, "", 0},
      {"alert 确定", ConsoleVerb::alert, By::text, "", 0, "确定", 0},
      {"tab 我的", ConsoleVerb::tab, By::text, "", 0, "我的", 0},
      {"expect \"  x\"", ConsoleVerb::expect, By::text, "", 0, "  x", 0},
      {"wait 1.5", ConsoleVerb::wait, By::text, "", 0, "", 1.5},
      {"waitfor 班级", ConsoleVerb::waitfor, By::text, "", 0, "班级", 10},
      {"waitfor 正在 登录 3", ConsoleVerb::waitfor, By::text, "", 0, "正在 登录", 3},
      {"waitfor \"第 2\"", ConsoleVerb::waitfor, By::text, "", 0, "第 2", 10},
      {"waitfor \"第 2\" 0.5", ConsoleVerb::waitfor, By::text, "", 0, "第 2", 0.5},
      {"waitfor 2", ConsoleVerb::waitfor, By::text, "", 0, "2", 10},
      {"settle", ConsoleVerb::settle, By::text, "", 0, "", 10},
      {"settle 2.5", ConsoleVerb::settle, By::text, "", 0, "", 2.5},
      {"wheel 大一班", ConsoleVerb::wheel, By::text, "", 0, "大一班", 0},
      {"wheel \"2017-01-01 08:30\"", ConsoleVerb::wheel, By::text, "", 0, "2017-01-01 08:30", 0},
      {"open BirthdayViewController", ConsoleVerb::open, By::text, "", 0, "BirthdayViewController", 0},
      {"open", ConsoleVerb::open, By::text, "", 0, "", 0},
      {"help", ConsoleVerb::help, By::text, "", 0, "", 0},
  };
  for (const auto& c : cases) {
    auto parsed = parseCommandLine(c.line);
    ASSERT_TRUE(parsed) << c.line;
    EXPECT_EQ(parsed->verb, c.verb) << c.line;
    // The target is compared only for tap and type; other verbs leave it unchecked here.
    if (c.verb == ConsoleVerb::tap || c.verb == ConsoleVerb::type) {
      EXPECT_EQ(parsed->target.by, c.by) << c.line;
      EXPECT_EQ(parsed->target.text, c.target) << c.line;
      EXPECT_EQ(parsed->target.tag, c.tag) << c.line;
    }
    EXPECT_EQ(parsed->text, c.text) << c.line;
    // Seconds are compared exactly, so a parsed 1.5 must equal the literal 1.5.
    EXPECT_EQ(parsed->seconds, c.seconds) << c.line;
  }
}

TEST(ConsoleCommandTest, PickTakesAnOptionalPhotoSizeThenAnOptionalCount) {
  struct Case {
    std::string line;
    Size size;
    int count;
  };
  // Both parts of pick are optional, and the size must come before the count. The defaults are
  // kDefaultPhotoSize and 1.
  const Case cases[] = {
      {"pick", kDefaultPhotoSize, 1},
      {"pick 300x200", {300, 200}, 1},
      {"pick 9", kDefaultPhotoSize, 9},
      {"pick 300x200  3", {300, 200}, 3},
  };
  for (const auto& c : cases) {
    auto parsed = parseCommandLine(c.line);
    ASSERT_TRUE(parsed) << c.line;
    EXPECT_EQ(parsed->verb, ConsoleVerb::pick) << c.line;
    EXPECT_EQ(parsed->photoSize, c.size) << c.line;
    EXPECT_EQ(parsed->photoCount, c.count) << c.line;
  }
}

TEST(ConsoleCommandTest, ListAndGestureCommands) {
  EXPECT_EQ(parseCommandLine("scroll down")->direction, reader::ListDirection::down);
  EXPECT_EQ(parseCommandLine("scroll  up")->direction, reader::ListDirection::up);
  EXPECT_EQ(parseCommandLine("pull")->verb, ConsoleVerb::pull);
  EXPECT_EQ(parseCommandLine("more")->verb, ConsoleVerb::more);
  EXPECT_EQ(parseCommandLine("help")->verb, ConsoleVerb::help);
  auto swipe = parseCommandLine("swipe 王 小明");
  EXPECT_EQ(swipe->verb, ConsoleVerb::swipe);
  EXPECT_EQ(swipe->text, "王 小明");
  auto hold = parseCommandLine("hold #talk");
  EXPECT_EQ(hold->verb, ConsoleVerb::hold);
  EXPECT_EQ(hold->target.by, By::testId);
  EXPECT_EQ(parseCommandLine("hold \"#1\"")->target.text, "#1");
  // The leading newline lets the first help line match the same "\n"-prefixed search as every
  // other line.
  const std::string help = "\n" + consoleCommandHelp();
  for (const char* verb : {"show", "tap", "type", "back", "alert", "tab", "wait", "waitfor", "expect", "pick", "scroll",
                           "pull", "more", "swipe", "hold", "settle", "help", "quit"}) {
    EXPECT_NE(help.find("\n" + std::string(verb) + " "), std::string::npos) << verb << " starts a line of help";
  }
}

TEST(ConsoleCommandTest, CommentsAndBlankLinesAreNoCommands) {
  // A "#" after leading spaces still makes the line a comment, even though "#tap" might look like
  // a tag.
  for (const char* line : {"", "   ", "# a comment", "  #tap 登录", "\r"}) EXPECT_FALSE(parseCommandLine(line)) << line;
}

TEST(ConsoleCommandTest, RefusesWhatItCannotRun) {
  // These cover an unknown or capitalised verb, missing targets, an unclosed quote, bad or
  // negative numbers, extra words, a zero photo dimension, and a pick count placed before its
  // size.
  for (const char* line : {"frobnicate", "tap", "type", "type \"没关 x", "wait", "wait soon", "wait -1", "waitfor",
                           "waitfor \"x\" later", "show me", "alert", "Tap 登录", "pick big", "pick 0x10",
                           "pick 10x", "pick 0", "pick -1", "pick 2 3", "pick 3 300x200", "pick 300x200 3x", "wheel",
                           "scroll", "scroll left", "pull down", "more 3", "swipe", "hold", "open A B", "help me",
                           "settle soon", "settle 1 2"}) {
    EXPECT_THROW(parseCommandLine(line), CommandSyntaxError) << line;
  }
}

// A wait is at most a day: a longer one would overflow the clock's milliseconds.
TEST(ConsoleCommandTest, WaitsAreFromNothingToADay) {
  struct Case {
    std::string line;
    // A day is 86400 seconds, and the limit is inclusive.
    std::optional<double> seconds;  // none: refused as too long, negative or endless
  };
  const Case cases[] = {
      {"wait 0", 0},
      {"wait 86400", 86400},
      {"waitfor 班级 86400", 86400},
      {"settle 86400", 86400},
      {"settle 0", 0},
      {"wait 86400.5", std::nullopt},
      {"wait 1e300", std::nullopt},
      {"wait inf", std::nullopt},
      {"wait nan", std::nullopt},
      {"wait -0.5", std::nullopt},
      {"waitfor 班级 1e300", std::nullopt},
      {"waitfor 班级 -1", std::nullopt},
      {"waitfor 班级 inf", std::nullopt},
      {"waitfor \"班级\" 1e300", std::nullopt},
      {"waitfor \"班级\" 86401", std::nullopt},
      {"settle -1", std::nullopt},
      {"settle inf", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    if (c.seconds) {
      auto parsed = parseCommandLine(c.line);
      ASSERT_TRUE(parsed);
      EXPECT_EQ(parsed->seconds, *c.seconds);
      continue;
    }
    try {
      parseCommandLine(c.line);
      ADD_FAILURE() << "accepted";
    } catch (const CommandSyntaxError& e) {
      // Every out-of-range wait, including 86400.5, inf, nan and 1e300, must give the same range
      // message.
      EXPECT_NE(std::string(e.what()).find("from 0 to 86400 seconds (a day)"), std::string::npos) << e.what();
    }
  }
}

TEST(ConsoleCommandTest, HelpGivesEveryCommandALineThatStartsAsItIsWritten) {
  const std::string help = consoleCommandHelp();
  std::vector<std::string> lines;
  // Only text ending in a newline is collected. A last line without one is dropped, and the count
  // check then fails.
  for (std::size_t at = 0, end; (end = help.find('\n', at)) != std::string::npos; at = end + 1) {
    lines.push_back(help.substr(at, end - at));
  }
  const std::vector<std::string> usages = {
      "show", "tap TEXT|#TAG [N]", "tap outside", "type TARGET TEXT", "back", "alert BUTTON", "tab TITLE", "wait SECONDS",
      "waitfor TEXT [SECONDS]", "settle [SECONDS]", "expect TEXT", "pick [WxH] [N]", "wheel TEXT", "scroll down|up", "pull", "more",
      "swipe TEXT", "hold TEXT|#TAG [N]", "open CLASSNAME", "help", "quit"};
  ASSERT_EQ(lines.size(), usages.size()) << help;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // rfind at position 0 is a starts-with test: each line must begin with its usage followed by
    // two spaces.
    EXPECT_EQ(lines[i].rfind(usages[i] + "  ", 0), 0u) << lines[i];
    // The line must run more than 10 characters past the usage, so it carries a description.
    EXPECT_GT(lines[i].size(), usages[i].size() + 10) << "says what it does: " << lines[i];
  }
}

TEST(ConsoleCommandTest, AMistypedCommandNamesTheNearestKnownOne) {
  // The typos cover swapped letters, dropped letters and a capitalised verb; each must map to a
  // single nearest verb.
  const std::pair<const char*, const char*> cases[] = {
      {"tpa", "tap"},   {"Tap", "tap"},     {"hepl", "help"}, {"waitfr", "waitfor"}, {"opne", "open"},
      {"shwo", "show"}, {"alret", "alert"}, {"bakc", "back"}, {"expcet", "expect"},  {"quti", "quit"},
      {"scrol", "scroll"}, {"whele", "wheel"}, {"swpie", "swipe"}, {"hodl", "hold"},  {"pul", "pull"},
  };
  for (const auto& [typed, nearest] : cases) {
    EXPECT_EQ(nearestCommand(typed), nearest) << typed;
    try {
      // An argument is added so that the error comes from the unknown verb alone, and the message
      // is checked in full.
      parseCommandLine(std::string(typed) + " 登录");
      ADD_FAILURE() << typed << " parsed";
    } catch (const CommandSyntaxError& e) {
      EXPECT_EQ(std::string(e.what()), "unknown command \"" + std::string(typed) + "\"; the nearest is \"" + nearest +
                                           "\" (help lists them all)");
    }
  }
}

}  // namespace
}  // namespace platform
