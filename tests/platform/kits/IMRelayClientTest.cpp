// The kit against a message relay on a FakeServer: connecting, receiving on the
// delivery thread, acknowledging, sending with its pending and failed marks, and
// stopping at a disconnect. Real HTTP, so the waits are on real time.
#include "kits/IMRelayClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <limits>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "core/Json.h"
#include "core/TemporaryDirectory.h"
#include "core/NotificationCenter.h"
#include "http/HttpTransport.h"
#include "kits/IMKit.h"
#include "testing/Eventually.h"
#include "testing/FakeServer.h"

namespace platform {
namespace {

using namespace std::chrono_literals;

std::string pollBody(const std::vector<Json>& messages) { return Json{{"messages", messages}}.dump(); }

Json relayed(std::int64_t seq, const std::string& sender, const std::string& text) {
  return Json{{"seq", seq}, {"type", 1}, {"target", sender}, {"sender", sender}, {"kind", "text"}, {"text", text},
              {"source", ""}, {"sentTime", 1797062400000}};
}

// How many tries of a send the relay client makes by default within `span` of the first.
std::size_t triesWithin(std::chrono::milliseconds span) {
  std::size_t tries = 1;
  std::chrono::milliseconds at{0};
  for (const auto delay : IMRelayOptions{}.sendRetryDelays) {
    at += delay;
    if (at >= span) break;
    ++tries;
  }
  return tries;
}

// The default pauses between the tries of a send, a hundred times shorter.
IMRelayOptions quickTries() {
  IMRelayOptions options;
  for (auto& delay : options.sendRetryDelays) delay /= 100;
  return options;
}

class IMRelayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kit.reset();
    kit.setRelayURL(server.baseURL() + "relay/", quickTries());
    server.reply("/relay/connect", ScriptedReply::json(R"({"userId":"1001"})"));
    server.reply("/relay/poll", ScriptedReply::json(pollBody({})).after(50ms));
  }
  void TearDown() override { kit.reset(); }

  // Connects and waits for the answer.
  std::string connect(const std::string& token = "tok-1001") {
    std::promise<std::string> answer;
    auto heard = answer.get_future();
    kit.connect(
        token, [&](const std::string& id) { answer.set_value("connected " + id); },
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
  EXPECT_EQ(server.requestsTo("/relay/connect").at(0).header("Authorization"), "Bearer tok-1001");
  const auto polls = server.requestsTo("/relay/poll");
  EXPECT_EQ(polls.at(0).queryValue("after"), "0");
  EXPECT_EQ(polls.at(1).queryValue("after"), "7") << "the next poll acknowledges the batch";
  EXPECT_EQ(polls.at(1).header("Authorization"), "Bearer tok-1001");
  EXPECT_EQ(polls.at(1).rawQuery.find("tok-1001"), std::string::npos) << "never in the address";
  EXPECT_EQ(kit.unreadCount({IMConversation::privateChat}), 2);
  EXPECT_EQ(kit.conversationList({IMConversation::privateChat}).front().targetId, "70020");
}

TEST_F(IMRelayTest, ASentMessageIsPendingUntilTheRelayTakesItAndFailsWhenItCannot) {
  struct Case {
    const char* name;
    ScriptedReply reply;
    IMSentStatus outcome;
    std::size_t attempts;  // a relay failing on its side or not answering is asked again
  };
  const Case cases[] = {
      {"taken", ScriptedReply::json(R"({"sentTime":1797062400123})").after(150ms), IMSentStatus::sent, 1},
      {"inbox full", ScriptedReply::error(507, R"({"error":"inbox full"})").after(150ms), IMSentStatus::failed, 1},
      {"not carried", ScriptedReply::error(400).after(150ms), IMSentStatus::failed, 1},
      {"unavailable", ScriptedReply::error(503).after(150ms), IMSentStatus::failed, 7},
      {"dropped", ScriptedReply::dropped().after(150ms), IMSentStatus::failed, 7},
      {"taken, unreadable", ScriptedReply::json("{").after(150ms), IMSentStatus::failed, 7},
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
    std::vector<std::string> clientIds;
    for (const auto& request : server.requestsTo("/relay/send")) {
      if (request.formValue("target") == target) clientIds.push_back(request.formValue("clientId").value_or(""));
    }
    ASSERT_EQ(clientIds.size(), c.attempts);
    EXPECT_FALSE(clientIds.front().empty());
    EXPECT_EQ(std::set<std::string>(clientIds.begin(), clientIds.end()).size(), 1u) << "a retry is the same send";
  }
  const auto sends = server.requestsTo("/relay/send");
  ASSERT_FALSE(sends.empty());
  EXPECT_EQ(sends[0].header("Authorization"), "Bearer tok-1001");
  EXPECT_FALSE(sends[0].formValue("token"));
  EXPECT_EQ(sends[0].formValue("type"), "1");
  EXPECT_EQ(sends[0].formValue("target"), "70010");
  EXPECT_EQ(sends[0].formValue("text"), "明天见");
}

// The process's transport, telling how many transfers are under way (started, and
// neither answered nor cancelled) and when each one whose body holds a text started.
class WatchedTransport : public HttpTransport {
 public:
  explicit WatchedTransport(std::shared_ptr<HttpTransport> inner) : inner_(std::move(inner)) {}
  TransferId startTransfer(HttpRequest request, Completion done) override {
    const auto now = std::chrono::steady_clock::now();
    if (request.body) {
      std::lock_guard lock(mutex_);
      started_.emplace_back(request.body->bytes, now);
    }
    auto id = std::make_shared<TransferId>();
    // Held until the id is written down: the completion, on the transport's thread, waits.
    std::lock_guard lock(mutex_);
    *id = inner_->start(std::move(request), [this, id, done = std::move(done)](HttpReply reply) {
      {
        std::lock_guard lock(mutex_);
        underWay_.erase(*id);
      }
      done(std::move(reply));
    });
    underWay_.insert(*id);
    return *id;
  }
  void cancel(TransferId id) override {
    inner_->cancel(id);
    std::lock_guard lock(mutex_);
    underWay_.erase(id);
  }
  void cancelAll() override { inner_->cancelAll(); }
  void resume(TransferId id) override { inner_->resume(id); }
  HttpReply performTransfer(const HttpRequest& request) override { return inner_->perform(request); }
  void stop() override { inner_->stop(); }
  std::size_t underWay() {
    std::lock_guard lock(mutex_);
    return underWay_.size();
  }
  // The pauses between the starts of the transfers whose body holds `text`, in order.
  std::vector<std::chrono::milliseconds> gapsBetween(const std::string& text) {
    std::lock_guard lock(mutex_);
    std::vector<std::chrono::milliseconds> gaps;
    std::optional<std::chrono::steady_clock::time_point> last;
    for (const auto& [body, at] : started_) {
      if (body.find(text) == std::string::npos) continue;
      if (last) gaps.push_back(std::chrono::duration_cast<std::chrono::milliseconds>(at - *last));
      last = at;
    }
    return gaps;
  }

 private:
  const std::shared_ptr<HttpTransport> inner_;
  std::mutex mutex_;
  std::set<TransferId> underWay_;
  std::vector<std::pair<std::string, std::chrono::steady_clock::time_point>> started_;
};

// Installs a WatchedTransport over the process's own while it lives.
struct WatchingTransfers {
  WatchingTransfers() { HttpTransport::install(watched); }
  ~WatchingTransfers() { HttpTransport::install(nullptr); }
  std::shared_ptr<WatchedTransport> watched = std::make_shared<WatchedTransport>(HttpTransport::shared());
};

// A server that dies after taking a send and before answering has delivered it: the
// client tries the same send again, backing off, until a restart is over. By default
// its tries start at 0, 0.5, 1.5, 3.5, 7.5, 11.5 and 15.5 s.
TEST_F(IMRelayTest, ASendIsTriedAgainUntilTheRelaysServerIsBackAndFailsOnlyPastARestart) {
  WatchingTransfers transfers;
  EXPECT_EQ(triesWithin(10s), 5u);
  EXPECT_EQ(triesWithin(15s), 6u) << "one try after 15 s";
  EXPECT_EQ(triesWithin(60s), 7u);
  struct Case {
    const char* name;
    std::chrono::milliseconds down;
    IMSentStatus outcome;
    std::size_t attempts;
  };
  const Case cases[] = {
      {"down for 10 s", 10s, IMSentStatus::sent, 6},
      {"down for 15 s", 15s, IMSentStatus::sent, 7},
      {"down for 16 s", 16s, IMSentStatus::failed, 7},
  };
  std::mutex mutex;
  std::map<std::string, std::vector<IMSentStatus>> marks;  // target -> the statuses told
  auto& center = NotificationCenter::defaultCenter();
  const ObserverId observer = center.addObserver(IMKit::kSentMessageNotification, nullptr, [&](const Notification& n) {
    const auto message = n.value<IMMessage>("message");
    std::lock_guard lock(mutex);
    if (message) marks[message->targetId].push_back(message->status);
  });
  ASSERT_EQ(connect(), "connected 1001");
  std::string target = "7002";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    target += "0";
    // Each try that starts while the server is down meets a connection cut after the
    // request was read: the server took the message and died before answering.
    std::vector<ScriptedReply> replies(triesWithin(c.down), ScriptedReply::dropped());
    replies.push_back(ScriptedReply::json(R"({"sentTime":1797062400123})"));
    server.replies("/relay/send", replies);
    kit.sendMessage(IMConversation::privateChat, target, "到家了吗");
    ASSERT_TRUE(eventually([&] {
      return kit.messages(IMConversation::privateChat, target).at(0).status != IMSentStatus::sending;
    }, 20000ms));
    // The mark is posted on the kit's thread once the status is set and kept.
    kit.waitUntilIdle();
    EXPECT_EQ(kit.messages(IMConversation::privateChat, target).at(0).status, c.outcome);
    std::vector<std::string> clientIds;
    for (const auto& request : server.requestsTo("/relay/send")) {
      if (request.formValue("target") == target) clientIds.push_back(request.formValue("clientId").value_or(""));
    }
    EXPECT_EQ(clientIds.size(), c.attempts);
    EXPECT_EQ(std::set<std::string>(clientIds.begin(), clientIds.end()).size(), 1u) << "the relay keeps one copy";
    // Each try waits its own pause after the one before, however fast the relay answers.
    const auto gaps = transfers.watched->gapsBetween("target=" + target + "&");
    const auto pauses = quickTries().sendRetryDelays;
    ASSERT_EQ(gaps.size(), c.attempts - 1);
    for (std::size_t i = 0; i < gaps.size(); ++i) EXPECT_GE(gaps[i], pauses[i]) << "before try " << i + 2;
    std::lock_guard lock(mutex);
    EXPECT_EQ(marks[target], (std::vector<IMSentStatus>{IMSentStatus::sending, c.outcome})) << "no mark in between";
  }
  center.removeObserver(observer);
}

// The relay numbers messages as they reach it, and the fake server, like the sample
// one, answers requests on a pool of threads: sends in flight together overtake each
// other there.
// The poll the relay holds waits for whatever comes, so nobody waits for it; a send is
// out until the relay answers it.
TEST_F(IMRelayTest, ThePollItHoldsIsNoRequestOutButASendIs) {
  server.reply("/relay/poll", ScriptedReply::json(pollBody({})).after(2s));
  server.reply("/relay/send", ScriptedReply::json(R"({"sentTime":1797062400000})").after(1s));
  ASSERT_EQ(connect(), "connected 1001");
  ASSERT_TRUE(server.waitForRequestsTo("/relay/poll", 1));
  EXPECT_TRUE(eventually([] { return HttpTransport::requestsOut().empty(); }, 1s));
  kit.sendMessage(IMConversation::privateChat, "70010", "明天见");
  ASSERT_TRUE(server.waitForRequestsTo("/relay/send", 1));
  EXPECT_EQ(HttpTransport::requestsOut(), std::vector<std::string>{"/relay/send"});
}

TEST_F(IMRelayTest, RapidSendsReachTheRelayOneAtATimeInTheOrderSent) {
  ASSERT_EQ(connect(), "connected 1001");
  server.reply("/relay/send", ScriptedReply::json(R"({"sentTime":1797062400123})").after(2ms));
  std::vector<std::string> texts;
  for (int i = 1; i <= 100; ++i) {
    texts.push_back("m" + std::to_string(i));
    kit.sendMessage(IMConversation::privateChat, "70017", texts.back());
  }
  ASSERT_TRUE(eventually(
      [&] {
        const auto messages = kit.messages(IMConversation::privateChat, "70017");
        return std::all_of(messages.begin(), messages.end(),
                           [](const IMMessage& m) { return m.status == IMSentStatus::sent; });
      },
      20000ms));
  std::vector<std::string> arrived;
  std::set<std::string> clientIds;
  for (const auto& request : server.requestsTo("/relay/send")) {
    arrived.push_back(request.formValue("text").value_or(""));
    clientIds.insert(request.formValue("clientId").value_or(""));
  }
  EXPECT_EQ(arrived, texts);
  EXPECT_EQ(clientIds.size(), 100u) << "each send its own client id";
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

// A transfer still under way once disconnect() has returned goes out after it: a poll,
// or a send the app has marked failed by then.
TEST_F(IMRelayTest, ADisconnectStopsPollingAndFailsPendingSends) {
  WatchingTransfers transfers;
  const auto& watched = transfers.watched;
  ASSERT_EQ(connect(), "connected 1001");
  server.reply("/relay/send", ScriptedReply::json("{}").after(3000ms));
  kit.sendMessage(IMConversation::privateChat, "70017", "再见");
  ASSERT_TRUE(server.waitForRequestsTo("/relay/send", 1));
  kit.disconnect();
  EXPECT_EQ(watched->underWay(), 0u) << "nothing of the relay's goes on after the disconnect";
  EXPECT_TRUE(eventually([&] { return kit.messages(IMConversation::privateChat, "70017").at(0).status == IMSentStatus::failed; }));
  EXPECT_TRUE(eventually([&] { return kit.connectionStatus() == IMConnectionStatus::unconnected; }));
}

TEST_F(IMRelayTest, SigningOutRevokesTheTokenAtTheRelay) {
  ASSERT_EQ(connect(), "connected 1001");
  kit.disconnect();
  kit.disconnect(true);
  kit.logout();
  ASSERT_TRUE(server.waitForRequestsTo("/relay/signout", 1));
  const auto revoked = server.requestsTo("/relay/signout");
  EXPECT_EQ(revoked.at(0).method, "POST");
  EXPECT_EQ(revoked.at(0).header("Authorization"), "Bearer tok-1001");
}

// A relaunch on the same documents folder names the session the last run connected with,
// so that the relay resumes it; a signed-out session is not named again.
TEST_F(IMRelayTest, AConnectNamesTheLastSessionOfItsDocumentsFolderUntilSignOut) {
  TemporaryDirectory home{"pondlet-relay-home"};
  auto launch = [&](const std::string& token) {
    IMRelayOptions options = quickTries();
    options.keptIn = home.path();
    kit.setRelayURL(server.baseURL() + "relay/", options);
    return connect(token);
  };
  auto resumeOf = [&](std::size_t connect) { return server.requestsTo("/relay/connect").at(connect).formValue("resume"); };
  ASSERT_EQ(launch("tok-first"), "connected 1001");
  ASSERT_EQ(launch("tok-second"), "connected 1001");
  EXPECT_EQ(resumeOf(0), std::nullopt);
  EXPECT_EQ(resumeOf(1), "tok-first");
  ASSERT_EQ(launch("tok-third"), "connected 1001");
  EXPECT_EQ(resumeOf(2), "tok-second") << "the last one the relay answered";
  kit.logout();
  ASSERT_TRUE(server.waitForRequestsTo("/relay/signout", 1));
  ASSERT_EQ(launch("tok-fourth"), "connected 1001");
  EXPECT_EQ(resumeOf(3), std::nullopt) << "a signed-out session is not resumed";
}

// A relay reply of any kind passes the limits of the main API's replies: a body nested
// 100,000 deep is a failed exchange on the relay's thread, not a stack overflow.
TEST_F(IMRelayTest, ADeeplyNestedReplyIsAFailedExchange) {
  const std::string deep = R"({"userId":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
  server.replies("/relay/connect", {ScriptedReply::json(deep), ScriptedReply::json(R"({"userId":"1001"})")});
  EXPECT_EQ(connect(), "failed 200");
  const std::string deepPoll = R"({"acked":0,"messages":[{"seq":1,"sender":"70017","text":)" +
                               std::string(100000, '[') + std::string(100000, ']') + "}]}";
  server.replies("/relay/poll", {ScriptedReply::json(deepPoll),
                                 ScriptedReply::json(pollBody({relayed(1, "70017", "你好")})),
                                 ScriptedReply::json(pollBody({})).after(50ms)});
  EXPECT_TRUE(eventually([&] { return kit.messages(IMConversation::privateChat, "70017").size() == 1; }, 10000ms));
  EXPECT_EQ(kit.messages(IMConversation::privateChat, "70017").at(0).text, "你好");
}

TEST_F(IMRelayTest, ASeqBeyondReasonDoesNotStopTheMessagesAfterIt) {
  Json second = Json::parse(pollBody({relayed(8, "70017", "第二条")}));
  second["acked"] = 7;  // the relay acknowledges no more than it handed out
  server.replies("/relay/poll",
                 {ScriptedReply::json(pollBody({relayed(std::numeric_limits<std::int64_t>::max(), "70017", "第一条")})),
                  ScriptedReply::json(second.dump()), ScriptedReply::json(pollBody({})).after(50ms)});
  ASSERT_EQ(connect(), "connected 1001");
  EXPECT_TRUE(eventually([&] { return kit.messages(IMConversation::privateChat, "70017").size() == 2; }));
  // The poll after the second message goes out once that message has been handed on.
  ASSERT_TRUE(server.waitForRequestsTo("/relay/poll", 3));
  const auto polls = server.requestsTo("/relay/poll");
  EXPECT_EQ(polls.at(1).queryValue("after"), "9223372036854775807");
  EXPECT_EQ(polls.at(2).queryValue("after"), "8") << "the relay's count, not the stray seq";
}

TEST_F(IMRelayTest, APollAnsweredAtOnceWithNothingOrWithBusyWaitsBeforeTheNext) {
  struct Case {
    const char* name;
    ScriptedReply reply;
    std::size_t mostPolls;
  };
  // Pauses of 100, 200, 400 and 800 ms after empty polls, 2 s after a busy one: so many
  // polls in 1.5 s, however fast the machine; without the pauses, hundreds.
  const Case cases[] = {
      {"empty", ScriptedReply::json(R"({"acked":0,"messages":[]})"), 6},
      {"busy", ScriptedReply::error(503, R"({"error":"too many waiting polls"})"), 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case signs in with a token of its own, so that a poll of the case before which
    // the server records late is not counted.
    const std::string token = std::string("tok-") + c.name;
    server.reply("/relay/poll", c.reply);
    ASSERT_EQ(connect(token), "connected 1001");
    std::this_thread::sleep_for(1500ms);
    const auto polls = server.requestsTo("/relay/poll");
    const auto ofThisCase = std::count_if(polls.begin(), polls.end(), [&token](const RecordedRequest& poll) {
      return poll.header("Authorization") == "Bearer " + token;
    });
    EXPECT_LE(static_cast<std::size_t>(ofThisCase), c.mostPolls);
    EXPECT_EQ(kit.connectionStatus(), IMConnectionStatus::connected) << "a busy relay is still there";
    kit.disconnect();
  }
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
      {R"({"messages":[{"seq":8,"type":1,"target":70017,"sender":70017,"text":"数字号"},{"seq":9,"sender":"p2","text":"次序"}]})",
       std::vector<std::string>{"70017:数字号", "p2:次序"}, 9},
      {R"({"messages":[{"seq":9,"sender":"p1","text":"九"},{"seq":8,"sender":"p2","text":"倒退"},{"seq":9,"sender":"p2","text":"重复"}]})",
       std::vector<std::string>{"p1:九"}, 9},
      {R"({"acked":2,"messages":[{"seq":3,"sender":"p1","text":"中继的计数"}]})", std::vector<std::string>{"p1:中继的计数"}, 3},
      {R"({"acked":7,"messages":[]})", std::vector<std::string>{}, 7},
      {R"({"acked":-1,"messages":[]})", std::nullopt, 0},
      {R"({"acked":"7","messages":[]})", std::nullopt, 0},
      {R"({"acked":9223372036854775808,"messages":[]})", std::nullopt, 0},
      {R"({"messages":[{"seq":9223372036854775808,"sender":"p1","text":"过大"},{"seq":6.5,"sender":"p1","text":"小数"}]})",
       std::vector<std::string>{}, 5},
      {R"({"messages":[{"seq":9223372036854775807,"sender":"p1","text":"最大"}]})", std::vector<std::string>{"p1:最大"},
       9223372036854775807},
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
  const std::string deep = R"({"messages":)" + std::string(300, '[') + std::string(300, ']') + "}";
  EXPECT_FALSE(readRelayBatch(deep, 0)) << "deeper than any reply may be";
  const auto contact = readRelayBatch(R"({"messages":[{"seq":1,"type":6,"target":"sys","sender":"70017","kind":"contact","source":"70017"}]})", 0);
  ASSERT_TRUE(contact && contact->messages.size() == 1);
  EXPECT_EQ(contact->messages[0].kind, IMMessageKind::contactNotification);
  EXPECT_EQ(contact->messages[0].sourceUserId, "70017");
  EXPECT_EQ(contact->messages[0].conversationType, IMConversation::system);
}

}  // namespace
}  // namespace platform
