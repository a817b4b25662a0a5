// The kit keeps each account's conversations in the documents folder: a relaunch, or the
// same account signing in again, finds them as they were; another account finds only
// its own; a file it cannot read starts the account afresh and is set aside.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "KitThreadHold.h"
#include "core/DebugLog.h"
#include "core/Json.h"
#include "core/NotificationCenter.h"
#include "core/TemporaryDirectory.h"
#include "kits/IMConversationFile.h"
#include "kits/IMKit.h"
#include "testing/Eventually.h"
#include "testing/FakeServer.h"

namespace platform {
namespace {

using namespace std::chrono_literals;

const std::vector<int> kPrivate = {IMConversation::privateChat};

// Signs `userId` in as the app does: connect, answered with that user, who becomes the
// current user.
void signIn(IMKit& kit, const std::string& userId) {
  kit.scriptConnect(IMConnectOutcome::connectedAs(userId));
  kit.connect("token-" + userId, nullptr, nullptr, nullptr);
  kit.waitUntilIdle();
  kit.setCurrentUserInfo({userId, "", ""});
}

// One run of the app on `documents`: a fresh kit, signed in as `userId`.
std::unique_ptr<IMKit> launch(const std::filesystem::path& documents, const std::string& userId) {
  auto kit = std::make_unique<IMKit>();
  kit->setRelayURL("", {.keptIn = documents});
  signIn(*kit, userId);
  return kit;
}

IMMessage received(const std::string& from, const std::string& text, std::int64_t sentTime) {
  IMMessage message(IMConversation::privateChat, from, from, text);
  message.sentTime = sentTime;
  return message;
}

// Hands the messages in as the relay would, and waits until the kit has them.
void deliver(IMKit& kit, const std::vector<IMMessage>& messages) {
  for (const IMMessage& message : messages) kit.deliverMessage(message);
  kit.waitUntilIdle();
}

const char* statusName(IMSentStatus status) {
  switch (status) {
    case IMSentStatus::sending: return "sending";
    case IMSentStatus::sent: return "sent";
    case IMSentStatus::failed: return "failed";
    case IMSentStatus::received: return "received";
  }
  return "?";
}

// The private conversations as the list shows them, each with its messages in order:
// "p3 1 unread: p3 明天请假 received 2000".
std::vector<std::string> described(IMKit& kit) {
  std::vector<std::string> lines;
  for (const auto& conversation : kit.conversationList(kPrivate)) {
    lines.push_back(conversation.targetId + " " + std::to_string(conversation.unreadCount) + " unread:");
    for (const auto& m : kit.messages(conversation.conversationType, conversation.targetId)) {
      lines.push_back("  " + m.senderUserId + " " + m.text + " " + statusName(m.status) + " " +
                      (m.direction == IMMessageDirection::send ? "out" : "in") + " " + std::to_string(m.sentTime));
    }
  }
  return lines;
}

std::string contentOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void writeFile(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// One read and one unread conversation, a sent message that failed; then the app ends
// and runs again on the same folder.
TEST(IMKitKeptConversations, ARelaunchFindsTheAccountsConversationsAsTheyWere) {
  TemporaryDirectory documents{"pondlet-im"};
  auto first = launch(documents.path(), "t1");
  deliver(*first, {received("p2", "老师好", 1000), received("p3", "明天请假", 2000)});
  first->sendMessage(IMConversation::privateChat, "p2", "您好");  // no relay: fails
  deliver(*first, {received("p2", "谢谢", 3000)});
  first->clearMessagesUnreadStatus(IMConversation::privateChat, "p2");
  first->waitUntilIdle();
  const std::vector<std::string> before = described(*first);
  ASSERT_EQ(before, (std::vector<std::string>{"p2 0 unread:", "  p2 老师好 received in 1000",
                                              "  t1 您好 failed out 0", "  p2 谢谢 received in 3000",
                                              "p3 1 unread:", "  p3 明天请假 received in 2000"}));
  first->stop();
  first.reset();

  auto second = launch(documents.path(), "t1");
  EXPECT_EQ(described(*second), before) << "the list's order, the messages in order, unread counts, statuses";
  EXPECT_EQ(second->unreadCount(kPrivate), 1);

  // Sent before the kit knew whose it is: it goes after the account's history.
  auto third = std::make_unique<IMKit>();
  third->setRelayURL("", {.keptIn = documents.path()});
  third->setCurrentUserInfo({"t1", "", ""});
  third->sendMessage(IMConversation::privateChat, "p3", "收到");
  third->waitUntilIdle();
  signIn(*third, "t1");
  EXPECT_EQ(described(*third),
            (std::vector<std::string>{"p3 1 unread:", "  p3 明天请假 received in 2000", "  t1 收到 failed out 0",
                                      "p2 0 unread:", "  p2 老师好 received in 1000", "  t1 您好 failed out 0",
                                      "  p2 谢谢 received in 3000"}));
  second->stop();
  third->stop();
}

// Waits until `kit` refuses jobs: its stop has begun and dropped what was queued.
void waitUntilStopping(IMKit& kit) {
  for (;;) {
    auto token = std::make_shared<int>(0);
    kit.dispatch([token] {});
    // A refused job is destroyed at once; a queued one holds its copy.
    if (token.use_count() == 1) return;
    std::this_thread::sleep_for(1ms);
  }
}

// What the account held at a sign-out or a quit is there when it comes back, the last
// change too: its write was still queued on the kit's thread, held busy, so only the
// sign-out's or the quit's own write keeps it.
TEST(IMKitKeptConversations, WhatASignOutOrAQuitLeftIsThereWhenTheAccountComesBack) {
  enum class End { signOut, quit };
  struct Case {
    const char* name;
    std::function<void(IMKit&)> last;  // done while the kit's thread is held; none: nothing
    End end;
    std::vector<std::string> back;
  };
  const auto read = [](IMKit& kit) { kit.clearMessagesUnreadStatus(IMConversation::privateChat, "p2"); };
  const auto send = [](IMKit& kit) { kit.sendMessage(IMConversation::privateChat, "p2", "在吗"); };
  const Case cases[] = {
      {"signed out and in again", nullptr, End::signOut, {"p2 1 unread:", "  p2 老师好 received in 1000"}},
      {"a read, then a sign-out", read, End::signOut, {"p2 0 unread:", "  p2 老师好 received in 1000"}},
      {"a read, then a quit", read, End::quit, {"p2 0 unread:", "  p2 老师好 received in 1000"}},
      {"a send, then a sign-out", send, End::signOut,
       {"p2 1 unread:", "  p2 老师好 received in 1000", "  t1 在吗 failed out 0"}},
      {"a send, then a quit", send, End::quit,
       {"p2 1 unread:", "  p2 老师好 received in 1000", "  t1 在吗 failed out 0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TemporaryDirectory documents{"pondlet-im"};
    auto kit = launch(documents.path(), "t1");
    deliver(*kit, {received("p2", "老师好", 1000)});
    {
      KitThreadHold hold(*kit);
      if (c.last) c.last(*kit);
      if (c.end == End::signOut) {
        kit->logout();
        hold.release();
      } else {
        std::thread quitting([&kit] { kit->stop(); });
        waitUntilStopping(*kit);
        hold.release();
        quitting.join();
      }
    }
    if (c.end == End::signOut) {
      kit->waitUntilIdle();
      signIn(*kit, "t1");
    } else {
      kit = launch(documents.path(), "t1");
    }
    EXPECT_EQ(described(*kit), c.back);
    kit->stop();
  }
}

// The connected state is posted once the account's kept conversations are in the
// store: what shows it reads them with it.
TEST(IMKitKeptConversations, TheHistoryIsInWhenTheConnectedStateIsPosted) {
  TemporaryDirectory documents{"pondlet-im"};
  writeFile(conversationFile(documents.path(), "t1"),
            encodeConversations({{IMConversation::privateChat, "p2", {received("p2", "老师好", 1000)}, 1}}));
  IMKit kit;
  kit.setRelayURL("", {.keptIn = documents.path()});
  std::vector<std::size_t> heldWhenConnected;  // on the kit's thread, read once it is idle
  auto& center = NotificationCenter::defaultCenter();
  const ObserverId observer = center.addObserver(IMKit::kConnectionStatusNotification, &kit, [&](const Notification& n) {
    const auto* status = n.value<IMConnectionStatus>("status");
    if (status && *status == IMConnectionStatus::connected) heldWhenConnected.push_back(kit.conversationList(kPrivate).size());
  });
  signIn(kit, "t1");
  center.removeObserver(observer);
  EXPECT_EQ(heldWhenConnected, std::vector<std::size_t>{1});
  kit.stop();
}

// A flood of distinct senders leaves the newest thousand conversations, in the store
// and in the file; a file of an earlier run that listed more gives back its newest
// thousand and is written again with them.
TEST(IMKitKeptConversations, OnlyTheNewestThousandConversationsAreKept) {
  constexpr std::size_t kKept = 1000;  // the newest thousand conversations
  TemporaryDirectory documents{"pondlet-im"};
  std::vector<IMConversationStore::Kept> many;
  for (std::size_t i = 0; i < kKept + 5; ++i) {
    const std::string partner = "p" + std::to_string(i);
    many.push_back({IMConversation::privateChat, partner, {received(partner, "在吗", 1000)}, 1});
  }
  const auto file = conversationFile(documents.path(), "t1");
  writeFile(file, encodeConversations(many));

  auto kit = launch(documents.path(), "t1");
  auto listed = kit->conversationList(kPrivate);
  ASSERT_EQ(listed.size(), kKept);
  EXPECT_EQ(listed.front().targetId, "p1004");
  EXPECT_EQ(listed.back().targetId, "p5") << "the least recently active five went";
  EXPECT_EQ(kit->unreadCount(kPrivate), static_cast<std::int32_t>(kKept));
  EXPECT_EQ(decodeConversations(contentOf(file))->listed, kKept) << "written again";

  deliver(*kit, {received("new", "您好", 2000)});
  listed = kit->conversationList(kPrivate);
  ASSERT_EQ(listed.size(), kKept);
  EXPECT_EQ(listed.front().targetId, "new");
  EXPECT_EQ(listed.back().targetId, "p6");
  kit->stop();
  auto again = launch(documents.path(), "t1");
  EXPECT_EQ(again->conversationList(kPrivate).size(), kKept);
  EXPECT_EQ(again->conversationList(kPrivate).back().targetId, "p6");
  again->stop();
}

// A message equal to one the file held is the one the relay hands again; one that
// differs only in its time stamp is another.
TEST(IMKitKeptConversations, AMessageFromTheLastRunHandedAgainIsNotStoredTwice) {
  TemporaryDirectory documents{"pondlet-im"};
  auto first = launch(documents.path(), "t1");
  deliver(*first, {received("p2", "好的", 1000)});
  first->stop();

  auto second = launch(documents.path(), "t1");
  deliver(*second, {received("p2", "好的", 1000), received("p2", "好的", 1001)});
  EXPECT_EQ(described(*second), (std::vector<std::string>{"p2 2 unread:", "  p2 好的 received in 1000",
                                                          "  p2 好的 received in 1001"}));
  second->stop();
}

// A sign-out leaves the next person nothing, keeps the file, and each account reads
// its own.
TEST(IMKitKeptConversations, EachAccountSignedInOnTheFolderFindsOnlyItsOwn) {
  TemporaryDirectory documents{"pondlet-im"};
  auto kit = launch(documents.path(), "t1");
  deliver(*kit, {received("p2", "老师好", 1000)});
  kit->logout();
  EXPECT_EQ(described(*kit), std::vector<std::string>{}) << "signed out";

  signIn(*kit, "t2");
  EXPECT_EQ(described(*kit), std::vector<std::string>{}) << "another account";
  deliver(*kit, {received("p5", "您好", 5000)});
  kit->logout();

  signIn(*kit, "t1");
  EXPECT_EQ(described(*kit), (std::vector<std::string>{"p2 1 unread:", "  p2 老师好 received in 1000"}));
  kit->stop();

  auto relaunched = launch(documents.path(), "t2");
  EXPECT_EQ(described(*relaunched), (std::vector<std::string>{"p5 1 unread:", "  p5 您好 received in 5000"}));
  relaunched->stop();
}

// A run that ended while a message was on its way left it `sending`: its tries ended
// with that run, so the next one shows it failed.
TEST(IMKitKeptConversations, AMessageLeftSendingByTheLastRunReadsFailed) {
  TemporaryDirectory documents{"pondlet-im"};
  IMMessage sending(IMConversation::privateChat, "p2", "t1", "在吗");
  sending.direction = IMMessageDirection::send;
  sending.status = IMSentStatus::sending;
  IMMessage sent = sending;
  sent.text = "好的";
  sent.status = IMSentStatus::sent;
  sent.sentTime = 4000;
  writeFile(conversationFile(documents.path(), "t1"),
            encodeConversations({{IMConversation::privateChat, "p2", {sent, sending}, 0}}));

  auto kit = launch(documents.path(), "t1");
  EXPECT_EQ(described(*kit), (std::vector<std::string>{"p2 0 unread:", "  t1 好的 sent out 4000",
                                                       "  t1 在吗 failed out 0"}));
  kit->stop();
}

// Whatever is wrong with the file, the account signs in with no conversations, the
// file is set aside untouched, and what comes next is kept afresh.
TEST(IMKitKeptConversations, AFileThatCannotBeReadStartsTheAccountEmptyAndIsSetAside) {
  const std::string real = encodeConversations({{IMConversation::privateChat, "p2", {received("p2", "老师好", 1000)}, 1}});
  struct Case {
    const char* name;
    std::string text;
  };
  const Case cases[] = {
      {"empty", ""},
      {"not JSON", "\x89PNG\r\n"},
      {"cut short", real.substr(0, real.size() / 2)},
      {"a conversation of the wrong shape", R"({"conversations":[{"type":"1","target":"p2","unread":0,"messages":[]}]})"},
      {"a message of unknown status",
       R"({"conversations":[{"type":1,"target":"p2","unread":0,"messages":[{"direction":"receive","status":"read",)"
       R"("sender":"p2","text":"x","kind":"text","source":"","sentTime":0}]}]})"},
      {"nested without end", std::string(100000, '[')},
      {"an entry that is no conversation", R"({"conversations":[5]})"},
      {"a conversation list that is no list", R"({"conversations":{"type":1}})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TemporaryDirectory documents{"pondlet-im"};
    const auto file = conversationFile(documents.path(), "t1");
    writeFile(file, c.text);
    LogCapture log;

    auto kit = launch(documents.path(), "t1");
    EXPECT_EQ(described(*kit), std::vector<std::string>{});
    EXPECT_TRUE(log.contains("cannot be read")) << "logged";
    auto aside = file;
    aside += ".broken";
    EXPECT_EQ(contentOf(aside), c.text) << "set aside as it was";

    deliver(*kit, {received("p3", "新的", 2000)});
    kit->stop();
    auto again = launch(documents.path(), "t1");
    EXPECT_EQ(described(*again), (std::vector<std::string>{"p3 1 unread:", "  p3 新的 received in 2000"}));
    again->stop();
  }
}

// The same against a relay on a FakeServer, which answers a connect as user 1001.
class IMKitKeptFromTheRelay : public ::testing::Test {
 protected:
  void SetUp() override {
    kit.setRelayURL(server.baseURL() + "relay/", {.keptIn = documents.path(), .sendRetryDelays = {}});
    server.reply("/relay/connect", ScriptedReply::json(R"({"userId":"1001"})"));
    server.reply("/relay/poll", ScriptedReply::json(R"({"messages":[]})").after(50ms));
  }
  void TearDown() override { kit.stop(); }

  std::string connect() {
    auto answer = std::make_shared<std::promise<std::string>>();
    auto heard = answer->get_future();
    kit.connect(
        "tok-1001", [answer](const std::string& id) { answer->set_value("connected " + id); },
        [answer](int code) { answer->set_value("failed " + std::to_string(code)); },
        [answer] { answer->set_value("token refused"); });
    return heard.wait_for(10s) == std::future_status::ready ? heard.get() : "no answer";
  }

  // The texts of the account's conversation with 70017 as its file holds them now.
  std::vector<std::string> keptTexts() const {
    std::vector<std::string> texts;
    for (const auto& conversation : decodeConversations(contentOf(conversationFile(documents.path(), "1001")))
                                        .value_or(KeptConversations{})
                                        .conversations) {
      for (const auto& message : conversation.messages) texts.push_back(message.text);
    }
    return texts;
  }

  TemporaryDirectory documents{"pondlet-im"};
  FakeServer server;
  IMKit kit;
};

Json relayed(std::int64_t seq, const std::string& text) {
  return Json{{"seq", seq}, {"type", 1}, {"target", "70017"}, {"sender", "70017"}, {"kind", "text"}, {"text", text},
              {"source", ""}, {"sentTime", 1797062400000}};
}

// The poll after a batch acknowledges it, and the relay forgets it: by then the batch
// is in the file, whatever the kit's own thread is doing, so an app killed at that
// moment still has it at the next launch.
TEST_F(IMKitKeptFromTheRelay, ABatchIsKeptBeforeThePollThatAcknowledgesIt) {
  ASSERT_EQ(connect(), "connected 1001");
  KitThreadHold hold(kit);
  server.replies("/relay/poll", {ScriptedReply::json(Json{{"messages", {relayed(6, "老师好"), relayed(7, "请假")}}}.dump()),
                                 ScriptedReply::json(R"({"messages":[]})").after(50ms)});
  ASSERT_TRUE(eventually([&] {
    for (const auto& poll : server.requestsTo("/relay/poll")) {
      if (poll.queryValue("after") == "7") return true;
    }
    return false;
  }));
  EXPECT_EQ(keptTexts(), (std::vector<std::string>{"老师好", "请假"}));
}

// The app ended after keeping a batch and before the poll that acknowledges it: the
// relay hands the batch again to the next run, which shows each message once.
TEST_F(IMKitKeptFromTheRelay, ABatchHandedAgainAfterARelaunchShowsOnce) {
  server.replies("/relay/poll", {ScriptedReply::json(Json{{"messages", {relayed(6, "老师好"), relayed(7, "请假")}}}.dump()),
                                 ScriptedReply::json(R"({"messages":[]})").after(50ms)});
  ASSERT_EQ(connect(), "connected 1001");
  ASSERT_TRUE(eventually([&] { return keptTexts().size() == 2; }));
  kit.stop();

  IMKit next;
  next.setRelayURL(server.baseURL() + "relay/", {.keptIn = documents.path(), .sendRetryDelays = {}});
  // Only the relaunched kit's first poll, which acknowledges nothing yet, takes the batch:
  // the first kit's last poll, cut by its stop, may still reach the server, and it
  // acknowledges 7.
  server.replyWhen("/relay/poll", "after", "0",
                   ScriptedReply::json(Json{{"messages", {relayed(6, "老师好"), relayed(7, "请假"), relayed(8, "谢谢")}}}.dump()));
  next.connect("tok-1001", nullptr, nullptr, nullptr);
  ASSERT_TRUE(eventually([&] { return keptTexts().size() >= 3; }));
  next.stop();
  EXPECT_EQ(keptTexts(), (std::vector<std::string>{"老师好", "请假", "谢谢"}));
  std::vector<std::string> shown;
  for (const auto& message : next.messages(IMConversation::privateChat, "70017")) shown.push_back(message.text);
  EXPECT_EQ(shown, keptTexts());
}

// As with a scripted connect: the relay's connect takes the account's history in before
// the connected state is posted.
TEST_F(IMKitKeptFromTheRelay, TheHistoryIsInWhenTheConnectedStateIsPosted) {
  std::vector<IMConversationStore::Kept> history;
  for (int i = 0; i < 200; ++i) {
    const std::string partner = "p" + std::to_string(i);
    history.push_back({IMConversation::privateChat, partner, {received(partner, "老师好", 1000)}, 1});
  }
  writeFile(conversationFile(documents.path(), "1001"), encodeConversations(history));
  std::mutex mutex;
  std::vector<std::size_t> heldWhenConnected;
  auto& center = NotificationCenter::defaultCenter();
  const ObserverId observer = center.addObserver(IMKit::kConnectionStatusNotification, &kit, [&](const Notification& n) {
    const auto* status = n.value<IMConnectionStatus>("status");
    if (!status || *status != IMConnectionStatus::connected) return;
    const std::size_t held = kit.conversationList(kPrivate).size();
    std::lock_guard lock(mutex);
    heldWhenConnected.push_back(held);
  });
  ASSERT_EQ(connect(), "connected 1001");
  kit.waitUntilIdle();
  center.removeObserver(observer);
  std::lock_guard lock(mutex);
  EXPECT_EQ(heldWhenConnected, std::vector<std::size_t>{history.size()});
}

// A relaunch while the relay is down: the first answer is a failure, and the account's
// history comes in once the relay takes the connect.
TEST_F(IMKitKeptFromTheRelay, TheHistoryComesInWhenTheRelayTakesALaterConnect) {
  IMMessage earlier(IMConversation::privateChat, "70017", "70017", "昨天的");
  writeFile(conversationFile(documents.path(), "1001"),
            encodeConversations({{IMConversation::privateChat, "70017", {earlier}, 0}}));
  server.replies("/relay/connect",
                 {ScriptedReply::error(503), ScriptedReply::json(R"({"userId":"1001"})")});
  ASSERT_EQ(connect(), "failed 503");
  EXPECT_TRUE(eventually([&] { return kit.messages(IMConversation::privateChat, "70017").size() == 1; }, 10000ms));
}

}  // namespace
}  // namespace platform
