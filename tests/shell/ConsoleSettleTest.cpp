// `settle` waits for what the app asked: a director's script that settles once the hub
// shows finds the class list come before it opens a picker, and one whose requests are
// still out past its bound fails naming them.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "AppConsole.h"
#include "AppHarness.h"
#include "LaunchRoads.h"
#include "SampleReplies.h"
#include "classnews/DieoryViewController.h"
#include "http/HttpTransport.h"
#include "shell/TabBarController.h"
#include "testing/ScriptedTransport.h"

namespace {

using apptest::AppHarness;
using platform::ScriptedReply;
using namespace std::chrono_literals;

const std::string kStudents = "/Shuttle_getStudentStaus.do";

// Lets the scripted network move while a script runs, as the sample server answers
// while pondlet runs: the replies come at their moments as the console lets time pass.
class NetworkMoves {
 public:
  NetworkMoves()
      : transport_(std::dynamic_pointer_cast<platform::ScriptedTransport>(platform::HttpTransport::shared())) {
    transport_->open();
  }
  ~NetworkMoves() { transport_->close(); }
  NetworkMoves(const NetworkMoves&) = delete;
  NetworkMoves& operator=(const NetworkMoves&) = delete;

 private:
  std::shared_ptr<platform::ScriptedTransport> transport_;
};

// The director signed in at launch on the hub, the class list's reply held back by
// `classesAfter`, and the notice composer on the hub's stack: the picker it opens asks
// for the students of the first class, or with no class when the list has not come
// (which the server refuses).
void launchDirector(AppHarness& app, std::chrono::milliseconds classesAfter) {
  app.server().reply(apptest::kClassesPath,
                     ScriptedReply::json(apptest::successReply(apptest::sampleClasses())).after(classesAfter));
  app.server().reply(kStudents, ScriptedReply::json(apptest::failureReply("班级不存在")));
  const platform::Json student = {{"student_id", "50101"}, {"student_name", "陈一鸣"}};
  app.server().replyWhen(kStudents, "class_id", "301",
                         ScriptedReply::json(apptest::successReply(platform::Json::array({student}))));
  apptest::launchSignedIn(app, apptest::directorRecord());
  TabBarController::of(app.app())->nav1->pushViewController(std::make_shared<DieoryViewController>(), false);
  app.settle();
}

std::vector<std::string> classesAsked(AppHarness& app) {
  std::vector<std::string> ids;
  for (const auto& request : app.server().requestsTo(kStudents)) ids.push_back(request.queryValue("class_id").value_or("-"));
  return ids;
}

TEST(ConsoleSettle, APickerOpenedAfterSettleListsTheFirstClassesStudents) {
  struct Case {
    std::string name;
    std::string script;
    int status;
    std::vector<std::string> classesAsked;
  };
  const std::string picker = "tap \"   选择学生\"\nwaitfor 陈一鸣 3\n";
  const Case cases[] = {
      {"settled first", "settle\n" + picker, 0, {"301"}},
      {"at once: the picker asks before the class list came", picker, 1, {"-"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AppHarness app;
    launchDirector(app, 3s);
    NetworkMoves network;
    AppConsole console;
    EXPECT_EQ(console(c.script), c.status) << console.err.str() << console.out.str();
    EXPECT_EQ(classesAsked(app), c.classesAsked);
  }
}

TEST(ConsoleSettle, ARequestStillOutPastTheBoundIsNamed) {
  AppHarness app;
  launchDirector(app, 5s);
  NetworkMoves network;
  AppConsole console;
  EXPECT_EQ(console("settle 2\ntap \"   选择学生\"\n"), 1);
  EXPECT_EQ(console.err.str().rfind(
                "line 1: the app did not settle within 2000 ms: the request /Class_getClassList.do is still out\n", 0),
            0u)
      << console.err.str();
  EXPECT_EQ(app.countOf(kStudents), 0u) << "the script ended there";

  // Once it has come, nothing is out.
  EXPECT_EQ(console("settle 3\n"), 0) << console.err.str();
  EXPECT_TRUE(platform::HttpTransport::requestsOut().empty());
}

}  // namespace
