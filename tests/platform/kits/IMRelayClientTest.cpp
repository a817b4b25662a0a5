// The kit against a message relay on a FakeServer: connecting, receiving on the
// delivery thread, acknowledging, sending with its pending and failed marks, and
// stopping at a disconnect. Real HTTP, so the waits are on real time.
#include "kits/IMRelayClient.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

#include "core/Json.h"
#include "core/NotificationCenter.h"
#include "kits/IMKit.h"
#include "testing/FakeServer.h"

namespace platform {
namespace {

using namespace std::chrono_literals;

bool eventually(const std::function<bool()>& done, std::chrono::milliseconds limit = 5000ms) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(5ms);
  }
  return true;
}

std::string pollBody(const std::vector<Json>& messages) { return Json{{"messages", messages}}.dump(); }

Json relayed(std::int64_t seq, const std::string& sender, const std::string& text) {
  return Json{{"seq", seq}, {"type", 1}, {"target", sender}, {"sender", sender}, {"kind", "text"}, {"text", text},
              {"source", ""}, {"sentTime", 1797062400000}};
}

class IMRelayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kit.reset();
    kit.setRelayURL(server.baseURL() + "relay/");
    server.reply("/relay/connect", ScriptedReply::json(R"({"userId":"1001"})"));
    server.reply("/relay/poll", ScriptedReply::json(pollBody({})).after(50ms));
  }
  void TearDown() override { kit.reset(); }

  // Connects and waits for the answer.
  std::string connect() {
    std::promise<std::string> answer;
    auto heard = answer.get_future();
    kit.connect(
        "tok-1001", [&](const std::string& id) { answer.set_value("connected " + id); },
        [&](int code) { answer.set_value("failed " + std::to_string(code)); },
        [&] { answer.set_value("token refused"); });
    return heard.wait_for(5s) == std::future_status::ready ? heard.get() : "no answer";
  }

  FakeServer server;
  IMKit& kit = IMKit::shared();
};

TEST_F(IMRelayTest, ReceivesOnTheDeliveryThreadAndAcknowledgesWhatItHad) {
  struct Listener : IMReceiveMessageListener {
    void onReceived(const IMMessage& message, int left) override {
      std::lock_guard lock(mutex);
      heard.push_back(message.senderUserId + ":" + message.text + "/" + std::to_string(left));
      onKitThread = onKitThread && IMKit::shared().isKitThread();
    }
    std::mutex mutex;
    std::vector<std::string> heard;
    bool onKitThread = true;
  };
  auto listener = std::make_shared<Listener>();
  kit.setSources({}, {}, listener);
  std::atomic<int> postedOnKitThread{0};
  auto& center = NotificationCenter::defaultCenter();
  const ObserverId observer = center.addObserver(IMKit::kReceivedMessageNotification, nullptr, [&](const Notification&) {
    if (IMKit::shared().isKitThread()) ++postedOnKitThread;
  });
  server.replies("/relay/poll", {ScriptedReply::json(pollBody({relayed(6, "70017", "老师好"), relayed(7, "70020", "请假")})),
                                 ScriptedReply::json(pollBody({})).after(50ms)});

  EXPECT_EQ(connect(), "connected 1001");
  ASSERT_TRUE(eventually([&] {
    std::lock_guard lock(listener->mutex);
    return listener->heard.size() == 2;
  }));
  ASSERT_TRUE(server.waitForRequests(4));
  center.removeObserver(observer);

  EXPECT_EQ(listener->heard, (std::vector<std::string>{"70017:老师好/1", "70020:请假/0"}));
  EXPECT_TRUE(listener->onKitThread);
  EXPECT_EQ(postedOnKitThread, 2);
  EXPECT_EQ(kit.connectionStatus(), IMConnectionStatus::connected);
  EXPECT_EQ(server.requestsTo("/relay/connect").at(0).formValue("token"), "tok-1001");
  const auto polls = server.requestsTo("/relay/poll");
  EXPECT_EQ(polls.at(0).queryValue("after"), "0");
  EXPECT_EQ(polls.at(1).queryValue("after"), "7") << "the next poll acknowledges the batch";
  EXPECT_EQ(polls.at(1).queryValue("token"), "tok-1001");
  EXPECT_EQ(kit.unreadCount({IMConversation::privateChat}), 2);
  EXPECT_EQ(kit.conversationList({IMConversation::privateChat}).front().targetId, "70020");
}

TEST_F(IMRelayTest, ASentMessageIsPendingUntilTheRelayTakesItAndFailsWhenItCannot) {
  struct Case {
    const char* name;
    ScriptedReply reply;
    IMSentStatus outcome;
  };
  const Case cases[] = {
      {"taken", ScriptedReply::json(R"({"sentTime":1797062400123})").after(150ms), IMSentStatus::sent},
      {"refused", ScriptedReply::error(503).after(150ms), IMSentStatus::failed},
      {"dropped", ScriptedReply::dropped().after(150ms), IMSentStatus::failed},
  };
  ASSERT_EQ(connect(), "connected 1001");
  std::string target = "7001";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    target += "0";
    server.reply("/relay/send", c.reply);
    const IMMessage sent = kit.sendMessage(IMConversation::privateChat, target, "明天见");
    EXPECT_EQ(sent.status, IMSentStatus::sending);
    const auto listed = kit.conversationList({IMConversation::privateChat});
    ASSERT_FALSE(listed.empty());
    EXPECT_EQ(listed.front().targetId, target) << "the list has it at once";
    EXPECT_EQ(listed.front().latest.status, IMSentStatus::sending);
    EXPECT_TRUE(eventually([&] { return kit.messages(IMConversation::privateChat, target).at(0).status == c.outcome; }));
  }
  const auto sends = server.requestsTo("/relay/send");
  ASSERT_FALSE(sends.empty());
  EXPECT_EQ(sends[0].formValue("token"), "tok-1001");
  EXPECT_EQ(sends[0].formValue("type"), "1");
  EXPECT_EQ(sends[0].formValue("target"), "70010");
  EXPECT_EQ(sends[0].formValue("text"), "明天见");
}

TEST_F(IMRelayTest, WithoutAConnectionASendFailsAtOnce) {
  const IMMessage sent = kit.sendMessage(IMConversation::privateChat, "70017", "你好");
  EXPECT_TRUE(eventually([&] { return kit.messages(IMConversation::privateChat, "70017").at(0).status == IMSentStatus::failed; }));
  EXPECT_EQ(sent.status, IMSentStatus::sending);
  EXPECT_TRUE(server.requestsTo("/relay/send").empty());
}

TEST_F(IMRelayTest, ARefusedTokenOrAnUnreachableRelayIsAnswered) {
  server.reply("/relay/connect", ScriptedReply::error(401));
  EXPECT_EQ(connect(), "token refused");
  EXPECT_TRUE(eventually([&] { return kit.connectionStatus() == IMConnectionStatus::tokenIncorrect; }));
  EXPECT_TRUE(server.requestsTo("/relay/poll").empty());

  server.reply("/relay/connect", ScriptedReply::dropped());
  EXPECT_EQ(connect(), "failed -1");
  EXPECT_TRUE(eventually([&] { return kit.connectionStatus() == IMConnectionStatus::networkUnavailable; }));
}

TEST_F(IMRelayTest, ADisconnectStopsPollingAndFailsPendingSends) {
  ASSERT_EQ(connect(), "connected 1001");
  server.reply("/relay/send", ScriptedReply::json("{}").after(3000ms));
  kit.sendMessage(IMConversation::privateChat, "70017", "再见");
  ASSERT_TRUE(server.waitForRequests(server.requestCount() + 1));
  kit.disconnect();
  EXPECT_TRUE(eventually([&] { return kit.messages(IMConversation::privateChat, "70017").at(0).status == IMSentStatus::failed; }));
  EXPECT_TRUE(eventually([&] { return kit.connectionStatus() == IMConnectionStatus::unconnected; }));
  const std::size_t polls = server.requestsTo("/relay/poll").size();
  std::this_thread::sleep_for(200ms);
  EXPECT_EQ(server.requestsTo("/relay/poll").size(), polls) << "no poll after the disconnect";
}

TEST(IMRelayBatchReader, TakesTheItemsItCanReadAboveTheAcknowledgedOne) {
  struct Case {
    const char* body;
    std::optional<std::vector<std::string>> read;  // "sender:text" per message; none: not a batch
    std::int64_t lastSeq;
  };
  const Case cases[] = {
      {"not json", std::nullopt, 0},
      {"[]", std::nullopt, 0},
      {R"({"other":[]})", std::nullopt, 0},
      {R"({"messages":{}})", std::nullopt, 0},
      {R"({"messages":[]})", std::vector<std::string>{}, 5},
      {R"({"messages":[{"seq":6,"text":"无人"},{"sender":"p1","text":"无号"},7,{"seq":4,"sender":"p1","text":"旧"}]})",
       std::vector<std::string>{}, 5},
      {R"({"messages":[{"seq":9,"type":1,"target":70017,"sender":70017,"text":"数字号"},{"seq":8,"sender":"p2","text":"乱序"}]})",
       std::vector<std::string>{"70017:数字号", "p2:乱序"}, 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    const auto batch = readRelayBatch(c.body, 5);
    ASSERT_EQ(batch.has_value(), c.read.has_value());
    if (!batch) continue;
    std::vector<std::string> read;
    for (const auto& m : batch->messages) read.push_back(m.senderUserId + ":" + m.text);
    EXPECT_EQ(read, *c.read);
    EXPECT_EQ(batch->lastSeq, c.lastSeq);
  }
  const auto contact = readRelayBatch(R"({"messages":[{"seq":1,"type":6,"target":"sys","sender":"70017","kind":"contact","source":"70017"}]})", 0);
  ASSERT_TRUE(contact && contact->messages.size() == 1);
  EXPECT_EQ(contact->messages[0].kind, IMMessageKind::contactNotification);
  EXPECT_EQ(contact->messages[0].sourceUserId, "70017");
  EXPECT_EQ(contact->messages[0].conversationType, IMConversation::system);
}

}  // namespace
}  // namespace platform
