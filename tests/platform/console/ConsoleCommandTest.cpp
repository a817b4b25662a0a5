#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "console/ConsoleCommand.h"

namespace platform {
namespace {

using By = reader::Locator::By;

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
  const Case cases[] = {
      {"show", ConsoleVerb::show, By::text, "", 0, "", 0},
      {"  quit \r", ConsoleVerb::quit, By::text, "", 0, "", 0},
      {"back", ConsoleVerb::back, By::text, "", 0, "", 0},
      {"tap 登录", ConsoleVerb::tap, By::text, "登录", 0, "", 0},
      {"tap 忘记 密码", ConsoleVerb::tap, By::text, "忘记 密码", 0, "", 0},
      {"tap #12", ConsoleVerb::tap, By::tag, "", 12, "", 0},
      {"tap #login", ConsoleVerb::tap, By::testId, "login", 0, "", 0},
      {"tap \"#1 班\"", ConsoleVerb::tap, By::text, "#1 班", 0, "", 0},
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
      {"open BirthdayViewController", ConsoleVerb::open, By::text, "", 0, "BirthdayViewController", 0},
      {"open", ConsoleVerb::open, By::text, "", 0, "", 0},
      {"help", ConsoleVerb::help, By::text, "", 0, "", 0},
  };
  for (const auto& c : cases) {
    auto parsed = parseCommandLine(c.line);
    ASSERT_TRUE(parsed) << c.line;
    EXPECT_EQ(parsed->verb, c.verb) << c.line;
    if (c.verb == ConsoleVerb::tap || c.verb == ConsoleVerb::type) {
      EXPECT_EQ(parsed->target.by, c.by) << c.line;
      EXPECT_EQ(parsed->target.text, c.target) << c.line;
      EXPECT_EQ(parsed->target.tag, c.tag) << c.line;
    }
    EXPECT_EQ(parsed->text, c.text) << c.line;
    EXPECT_EQ(parsed->seconds, c.seconds) << c.line;
  }
}

TEST(ConsoleCommandTest, PickTakesAnOptionalPhotoSize) {
  EXPECT_EQ(parseCommandLine("pick")->photoSize, kDefaultPhotoSize);
  auto sized = parseCommandLine("pick 300x200");
  EXPECT_EQ(sized->verb, ConsoleVerb::pick);
  EXPECT_EQ(sized->photoSize, (Size{300, 200}));
}

TEST(ConsoleCommandTest, CommentsAndBlankLinesAreNoCommands) {
  for (const char* line : {"", "   ", "# a comment", "  #tap 登录", "\r"}) EXPECT_FALSE(parseCommandLine(line)) << line;
}

TEST(ConsoleCommandTest, RefusesWhatItCannotRun) {
  for (const char* line :
       {"frobnicate", "tap", "type", "type \"没关 x", "wait", "wait soon", "wait -1", "waitfor", "waitfor \"x\" later",
        "show me", "alert", "Tap 登录", "pick big", "pick 0x10", "pick 10x", "open A B", "help me"}) {
    EXPECT_THROW(parseCommandLine(line), CommandSyntaxError) << line;
  }
}

TEST(ConsoleCommandTest, HelpGivesEveryCommandALineThatStartsAsItIsWritten) {
  const std::string help = consoleCommandHelp();
  std::vector<std::string> lines;
  for (std::size_t at = 0, end; (end = help.find('\n', at)) != std::string::npos; at = end + 1) {
    lines.push_back(help.substr(at, end - at));
  }
  const std::vector<std::string> usages = {
      "show",         "tap TEXT|#TAG",          "type TARGET TEXT", "back",       "alert BUTTON",   "tab TITLE",
      "wait SECONDS", "waitfor TEXT [SECONDS]", "expect TEXT",      "pick [WxH]", "open CLASSNAME", "help",
      "quit"};
  ASSERT_EQ(lines.size(), usages.size()) << help;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].rfind(usages[i] + "  ", 0), 0u) << lines[i];
    EXPECT_GT(lines[i].size(), usages[i].size() + 10) << "says what it does: " << lines[i];
  }
}

TEST(ConsoleCommandTest, AMistypedCommandNamesTheNearestKnownOne) {
  const std::pair<const char*, const char*> cases[] = {
      {"tpa", "tap"},   {"Tap", "tap"},     {"hepl", "help"}, {"waitfr", "waitfor"}, {"opne", "open"},
      {"shwo", "show"}, {"alret", "alert"}, {"bakc", "back"}, {"expcet", "expect"},  {"quti", "quit"},
  };
  for (const auto& [typed, nearest] : cases) {
    EXPECT_EQ(nearestCommand(typed), nearest) << typed;
    try {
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
