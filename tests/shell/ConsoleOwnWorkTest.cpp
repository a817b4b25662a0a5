// A pondlet command returns once the app's own work has come back: a choice the
// picker makes on the background queue shows on the next line, and a request still
// out holds nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "AppConsole.h"
#include "AppHarness.h"
#include "LaunchRoads.h"
#include "SampleReplies.h"
#include "classnews/TeaDieryViewController.h"
#include "core/TaskQueues.h"
#include "shell/TabBarController.h"

namespace {

using apptest::AppHarness;
using platform::ScriptedReply;

const std::string kStudents = "/Shuttle_getStudentStaus.do";
const std::string kAdd = "/Notify_addNotice.do";

// Keeps every thread of the background queue busy for a moment, as a loaded machine
// does: a job given meanwhile comes back only after it.
void keepTheBackgroundQueueBusy() {
  for (int i = 0; i < 4; ++i) {
    platform::BackgroundQueue::shared().async([] { std::this_thread::sleep_for(std::chrono::milliseconds(300)); });
  }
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

}  // namespace
