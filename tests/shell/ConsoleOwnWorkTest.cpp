// A pondlet command returns once the app's own work has come back: a choice the
// picker makes on the background queue and a conversation list read again on the chat
// kit's thread show on the next line, a request still out holds nothing, and an
// animation that runs for hours holds a command five seconds.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include "AppConsole.h"
#include "AppHarness.h"
#include "LaunchRoads.h"
#include "SampleReplies.h"
#include "classnews/TeaDieryViewController.h"
#include "core/RunLoop.h"
#include "core/TaskQueues.h"
#include "kits/IMKit.h"
#include "shell/TabBarController.h"

namespace {

using apptest::AppHarness;
using platform::ScriptedReply;

const std::string kStudents = "/Shuttle_getStudentStaus.do";
const std::string kAdd = "/Notify_addNotice.do";
const std::string kChatUsers = "/Messaging_selectNoReadList.do";

constexpr std::chrono::milliseconds kBusyMoment{300};

// Keeps every thread of the background queue busy for a moment, as a loaded machine
// does: a job given meanwhile comes back only after it.
void keepTheBackgroundQueueBusy() {
  for (int i = 0; i < 4; ++i) {
    platform::BackgroundQueue::shared().async([] { std::this_thread::sleep_for(kBusyMoment); });
  }
}

// The same for the chat kit's own thread.
void keepTheChatKitBusy() {
  platform::IMKit::shared().dispatch([] { std::this_thread::sleep_for(kBusyMoment); });
}

bool listsRow(const AppHarness& app, const std::string& row) {
  const auto rows = app.rows();
  return std::find(rows.begin(), rows.end(), row) != rows.end();
}

TEST(ConsoleOwnWork, ThePickersChoiceShowsOnTheNextLineAndTheSendIsNotHeldByItsRequest) {
  AppHarness app;
  apptest::launchSignedIn(app, apptest::teacherRecord());
  const platform::Json student = {{"student_id", "50201"}, {"student_name", "周子墨"}};
  app.server().reply(kStudents, ScriptedReply::json(apptest::successReply(platform::Json::array({student}))));
  TabBarController::of(app.app())->nav1->pushViewController(std::make_shared<TeaDieryViewController>(), false);
  app.settle();
  app.tap("   选择学生");
  app.waitFor("周子墨");
  app.server().reply(kAdd, ScriptedReply::json(apptest::failureReply("发布成功", 1)));

  keepTheBackgroundQueueBusy();
  AppConsole console;
  ASSERT_EQ(console("tap 周子墨\n"
                    "tap 确定\n"
                    "expect 选择学生(1人)\n"
                    "type #notice-text 明天春游\n"
                    "tap 发送\n"),
            0)
      << console.err.str();
  const std::string transcript = console.out.str();
  const auto confirmed = transcript.find("> tap 确定\n");
  ASSERT_NE(confirmed, std::string::npos);
  EXPECT_LT(transcript.find("选择学生(1人)", confirmed), transcript.find("> expect", confirmed))
      << "the screen printed after the tap shows the choice:\n"
      << transcript;

  // The console does not move the scripted network: the send is still out.
  const auto sent = app.server().requestsTo(kAdd);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].queryValue("sendee_id"), "50201");
  ASSERT_TRUE(app.hud());
  EXPECT_EQ(app.hud()->text, "正在发布...");
  app.waitFor("发布成功");
  app.advance(1000);
}

// The chat list reads its conversations again on the kit's thread when it shows once
// more: the row of the conversation just read loses its count before the next line.
TEST(ConsoleOwnWork, AConversationReadAndLeftListsItsRowWithoutItsCountOnTheNextLine) {
  AppHarness app;
  app.server().reply(kChatUsers, ScriptedReply::json(apptest::successReply(platform::Json::array(
                                     {{{"user_id", "201"}, {"user_name", "林晓雯"}, {"user_face", ""}}}))));
  apptest::launchSignedIn(app, apptest::directorRecord());
  auto& kit = platform::IMKit::shared();
  kit.deliverMessage({platform::IMConversation::privateChat, "201", "201", "明天见"});
  kit.deliverMessage({platform::IMConversation::privateChat, "201", "201", "十1b"});
  kit.waitUntilIdle();
  app.tapTab("通讯录");
  app.tap("消息");
  ASSERT_TRUE(app.runUntil([&] { return listsRow(app, "林晓雯 | 2 | 十1b"); })) << app.screenText();

  AppConsole console;
  ASSERT_EQ(console("tap 林晓雯\n"), 0) << console.err.str();
  keepTheChatKitBusy();
  EXPECT_EQ(console("back\n"
                    "expect 林晓雯 | 十1b\n"),
            0)
      << console.err.str() << console.out.str();
}

// The hub's marquee on a class name wider than its third of the bar runs for hours
// once the hub shows again; the tab that shows it returns five seconds on.
TEST(ConsoleOwnWork, ATapThatStartsAnAnimationOfHoursReturnsFiveSecondsOn) {
  AppHarness app;
  platform::Json teacher = apptest::teacherRecord();
  teacher["class_name"] = "向日葵国际双语实验幼儿园大一班";
  apptest::launchSignedIn(app, teacher);
  AppConsole console;
  ASSERT_EQ(console("tab 通讯录\n"), 0) << console.err.str();

  const platform::Millis before = platform::RunLoop::main().now();
  ASSERT_EQ(console("tab 班级\n"), 0) << console.err.str();
  EXPECT_EQ(platform::RunLoop::main().now() - before, 5000);
}

}  // namespace
