// The app's chat kit against the sample server's relay across relaunches. A launch signs
// in again (a fresh chat token) and connects on its documents folder; a quit stops the
// kit without signing out, as a closed app does. Real HTTP, so the waits are on real
// time, each on what it checks.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "RunningSampleServer.h"
#include "core/TemporaryDirectory.h"
#include "kits/IMKit.h"
#include "testing/Eventually.h"

namespace sampleserver {
namespace {

using namespace std::chrono_literals;

class ChatRelaunch : public RunningSampleServer {
 protected:
  // The teacher's app launched on `home`: signed in, its kit connected to the relay.
  std::unique_ptr<platform::IMKit> launchTeacher(const std::filesystem::path& home) {
    auto kit = std::make_unique<platform::IMKit>();
    kit->setRelayURL("http://127.0.0.1:" + std::to_string(port_) + "/relay/", {.keptIn = home, .sendRetryDelays = {}});
    auto connected = std::make_shared<std::promise<std::string>>();
    auto heard = connected->get_future();
    kit->connect(
        textOf(signedIn(kTeacherPhone, "2"), "token"), [connected](const std::string& id) { connected->set_value(id); },
        [connected](int code) { connected->set_value("failed " + std::to_string(code)); },
        [connected] { connected->set_value("token refused"); });
    EXPECT_EQ(heard.wait_for(10s), std::future_status::ready);
    EXPECT_EQ(heard.get(), "1001");
    return kit;
  }

  void readAfterFiveRelaunches(bool secondPhone);

  // The director's texts to the teacher as one kit shows them.
  static std::vector<std::string> fromDirector(platform::IMKit& kit) {
    std::vector<std::string> texts;
    for (const auto& message : kit.messages(platform::IMConversation::privateChat, "2001")) texts.push_back(message.text);
    return texts;
  }
};

// Every relaunch of one documents folder resumes its relay session, so the sessions a
// quit leaves behind hold no message back from the teacher who reads: after five quits
// and relaunches, 300 texts to the teacher are all taken and each shows once, in order,
// on every reader. The phone quits once more while the texts are on their way and is
// launched again: what it had read comes back from its documents folder, and the
// relay's rest follows, none lost and none twice.
void ChatRelaunch::readAfterFiveRelaunches(bool secondPhone) {
  platform::TemporaryDirectory phone{"pondlet-phone"};
  platform::TemporaryDirectory tablet{"pondlet-tablet"};
  for (int launch = 0; launch < 5; ++launch) launchTeacher(phone.path())->stop();
  std::vector<std::unique_ptr<platform::IMKit>> readers;
  readers.push_back(launchTeacher(phone.path()));
  if (secondPhone) readers.push_back(launchTeacher(tablet.path()));
  const httplib::Headers director{{"Authorization", "Bearer " + textOf(signedIn(kDirectorPhone, "3"), "token")}};
  std::vector<std::string> sent;
  std::vector<int> refused;
  // 50 at a time, each 50 sent once the readers have the ones before.
  for (int i = 1; i <= 300; ++i) {
    sent.push_back("第" + std::to_string(i) + "条");
    auto answer =
        client_.Post("/relay/send", director, httplib::Params{{"type", "1"}, {"target", "1001"}, {"text", sent.back()}});
    const int status = answer ? answer->status : -1;
    if (status != 200) refused.push_back(status);
    if (i == 175) {
      readers.front()->stop();
      readers.front() = launchTeacher(phone.path());
      EXPECT_GE(fromDirector(*readers.front()).size(), 150u) << "read before the quit";
    }
    if (i % 50 != 0) continue;
    for (auto& reader : readers) {
      ASSERT_TRUE(platform::eventually([&] { return fromDirector(*reader).size() >= sent.size() - refused.size(); }, 30000ms))
          << fromDirector(*reader).size() << " of " << sent.size();
    }
  }
  EXPECT_EQ(refused, std::vector<int>{}) << refused.size() << " sends refused (507: inbox full)";
  for (auto& reader : readers) {
    reader->waitUntilIdle();
    EXPECT_EQ(fromDirector(*reader), sent) << "each once, in order";
    reader->stop();
  }
}

TEST_F(ChatRelaunch, FiveQuitsLeaveTheInboxToThePhoneThatReads) { readAfterFiveRelaunches(false); }

TEST_F(ChatRelaunch, ASecondPhoneOfTheAccountKeepsItsOwnSessionAndGetsEveryMessageToo) {
  readAfterFiveRelaunches(true);
}

}  // namespace
}  // namespace sampleserver
