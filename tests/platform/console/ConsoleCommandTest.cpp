#include <gtest/gtest.h>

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
      {"wheel 大一班", ConsoleVerb::wheel, By::text, "", 0, "大一班", 0},
      {"wheel \"2017-01-01 08:30\"", ConsoleVerb::wheel, By::text, "", 0, "2017-01-01 08:30", 0},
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

TEST(ConsoleCommandTest, PickTakesAnOptionalPhotoSizeThenAnOptionalCount) {
  struct Case {
    std::string line;
    Size size;
    int count;
  };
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

TEST(ConsoleCommandTest, CommentsAndBlankLinesAreNoCommands) {
  for (const char* line : {"", "   ", "# a comment", "  #tap 登录", "\r"}) EXPECT_FALSE(parseCommandLine(line)) << line;
}

TEST(ConsoleCommandTest, RefusesWhatItCannotRun) {
  for (const char* line : {"frobnicate", "tap", "type", "type \"没关 x", "wait", "wait soon", "wait -1", "waitfor",
                           "waitfor \"x\" later", "show me", "alert", "Tap 登录", "pick big", "pick 0x10",
                           "pick 10x", "pick 0", "pick -1", "pick 2 3", "pick 3 300x200", "pick 300x200 3x", "wheel"}) {
    EXPECT_THROW(parseCommandLine(line), CommandSyntaxError) << line;
  }
}

}  // namespace
}  // namespace platform
