#include "kits/IMKit.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "core/NotificationCenter.h"
#include "core/RunLoop.h"
#include "KitThreadHold.h"

namespace platform {
namespace {

using namespace std::chrono_literals;

class IMKitTest : public ::testing::Test {
 protected:
  void SetUp() override { kit.reset(); }
  void TearDown() override { kit.reset(); }
  IMKit& kit = IMKit::shared();
};

TEST_F(IMKitTest, RecordsEveryCallInOrder) {
  kit.start("k3y0abcdefghi");
  kit.connect("tok", nullptr, nullptr, nullptr);
  kit.setCurrentUserInfo({"t1", "王老师", "http://h/face.png"});
  kit.refreshUserInfoCache({"p2", "家长", "http://h/p2.png"}, "p2");
  EXPECT_EQ(kit.currentUserInfo(), (IMUserInfo{"t1", "王老师", "http://h/face.png"}));
  EXPECT_EQ(kit.cachedUserInfo("p2"), (IMUserInfo{"p2", "家长", "http://h/p2.png"}));
  EXPECT_EQ(kit.cachedUserInfo("p3"), std::nullopt);
  kit.disconnect();
  kit.disconnect(true);
  kit.logout();
  EXPECT_EQ(kit.callTexts(), (std::vector<std::string>{"start(k3y0abcdefghi)", "connect(tok)",
                                                       "setCurrentUserInfo(t1,王老师,http://h/face.png)",
                                                       "refreshUserInfoCache(p2,家长,http://h/p2.png,p2)",
                                                       "disconnect", "disconnect(keepPush=true)", "logout"}));
  EXPECT_EQ(kit.calls()[6].operation, "logout");
  EXPECT_EQ(kit.appKey(), "k3y0abcdefghi") << "the app key outlives a session";
}

// What a signed-in account leaves in the kit: its own user, a cached partner, a received
// message (unread, with its alert), a sent one, a draft and a scripted unread count.
void fillASession(IMKit& kit) {
  kit.setCurrentUserInfo({"t1", "王老师", ""});
  kit.refreshUserInfoCache({"p2", "家长", ""}, "p2");
  kit.deliverMessage({IMConversation::privateChat, "p2", "p2", "老师好"});
  kit.sendMessage(IMConversation::privateChat, "p2", "您好");
  kit.saveDraft(IMConversation::privateChat, "p2", "明天见");
  kit.setUnreadCount(IMConversation::group, 3);
  kit.waitUntilIdle();
}

TEST_F(IMKitTest, OnlyLogoutEndsTheSessionAndItLeavesNothingOfTheAccount) {
  struct Case {
    const char* ending;
    std::function<void(IMKit&)> end;
    bool kept;
  };
  const Case cases[] = {
      {"disconnect", [](IMKit& k) { k.disconnect(); }, true},
      {"disconnect keeping push", [](IMKit& k) { k.disconnect(true); }, true},
      {"logout", [](IMKit& k) { k.logout(); }, false},
  };
  const std::vector<int> allTypes = {IMConversation::privateChat, IMConversation::group};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ending);
    kit.reset();
    fillASession(kit);
    ASSERT_EQ(kit.unreadCount(allTypes), 4);
    c.end(kit);
    kit.waitUntilIdle();
    EXPECT_EQ(kit.currentUserInfo().has_value(), c.kept);
    EXPECT_EQ(kit.cachedUserInfo("p2").has_value(), c.kept);
    EXPECT_EQ(kit.conversationList(allTypes).size(), c.kept ? 1u : 0u);
    EXPECT_EQ(kit.messages(IMConversation::privateChat, "p2").size(), c.kept ? 2u : 0u);
    EXPECT_EQ(kit.draft(IMConversation::privateChat, "p2"), c.kept ? "明天见" : "");
    EXPECT_EQ(kit.unreadCount(allTypes), c.kept ? 4 : 0);
    EXPECT_EQ(kit.alertsRung().size(), c.kept ? 1u : 0u);
    EXPECT_EQ(kit.connectionStatus(), IMConnectionStatus::unconnected);
  }
}

// The answer comes on the kit's thread, which the test holds until the connection has
// ended: whatever ended it, the caller sees nothing of the answer afterwards.
TEST_F(IMKitTest, AConnectThatAnswersAfterItsConnectionEndedChangesNothing) {
  struct Case {
    const char* ending;
    std::function<void(IMKit&)> end;
    std::vector<std::string> lastCalls;
  };
  const Case cases[] = {
      {"disconnect", [](IMKit& k) { k.disconnect(); }, {"connect(tok)", "disconnect"}},
      {"disconnect keeping push", [](IMKit& k) { k.disconnect(true); }, {"connect(tok)", "disconnect(keepPush=true)"}},
      {"logout", [](IMKit& k) { k.logout(); }, {"connect(tok)", "logout"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ending);
    kit.reset();
    kit.scriptConnect(IMConnectOutcome::connectedAs("t1"));
    std::atomic<int> answers{0};
    auto connect = [&] {
      kit.connect(
          "tok",
          [&](const std::string&) {
            ++answers;
            kit.setCurrentUserInfo({"t1", "王老师", ""});
          },
          [&](int) { ++answers; }, [&] { ++answers; });
    };
    {
      KitThreadHold hold(kit);
      connect();
      c.end(kit);
      hold.release();
      kit.waitUntilIdle();
    }
    EXPECT_EQ(answers, 0);
    EXPECT_EQ(kit.callTexts(), c.lastCalls) << "no call of the answer after the ending";
    EXPECT_EQ(kit.connectionStatus(), IMConnectionStatus::unconnected);

    connect();
    kit.waitUntilIdle();
    EXPECT_EQ(answers, 1) << "the next connect answers";
    EXPECT_EQ(kit.currentUserInfo(), (IMUserInfo{"t1", "王老师", ""}));
    EXPECT_EQ(kit.connectionStatus(), IMConnectionStatus::connected);
  }
}

// A source that keeps its completions until the test answers them.
struct SlowDirectory : IMUserInfoSource {
  void getUserInfo(const std::string&, std::function<void(std::optional<IMUserInfo>)> completion) override {
    std::lock_guard lock(mutex);
    held.push_back(std::move(completion));
  }
  void answerAll(const IMUserInfo& info) {
    std::vector<std::function<void(std::optional<IMUserInfo>)>> answering;
    {
      std::lock_guard lock(mutex);
      answering.swap(held);
    }
    for (auto& complete : answering) complete(info);
  }
  std::mutex mutex;
  std::vector<std::function<void(std::optional<IMUserInfo>)>> held;
};

TEST_F(IMKitTest, AnEntryThatComesLaterIsCachedAndTold) {
  auto directory = std::make_shared<SlowDirectory>();
  kit.setSources(directory, {}, {});
  std::mutex mutex;
  std::vector<std::string> told;
  auto id = NotificationCenter::defaultCenter().addObserver(IMKit::kUserInfoChangedNotification, &kit,
                                                             [&](const Notification& n) {
                                                               std::lock_guard lock(mutex);
                                                               told.push_back(*n.value<std::string>("userId"));
                                                             });
  EXPECT_EQ(kit.userInfo("2001"), std::nullopt);
  directory->answerAll({"2001", "黄建国", ""});
  kit.refreshUserInfoCache({"70017", "李秀英", ""}, "70017");
  kit.waitUntilIdle();
  EXPECT_EQ(kit.userInfo("2001"), (IMUserInfo{"2001", "黄建国", ""}));

  EXPECT_EQ(kit.userInfo("2002"), std::nullopt);
  kit.logout();
  directory->answerAll({"2002", "旧的回答", ""});
  kit.waitUntilIdle();
  EXPECT_EQ(kit.cachedUserInfo("2002"), std::nullopt) << "an answer for an ended session is not kept";
  NotificationCenter::defaultCenter().removeObserver(id);
  std::lock_guard lock(mutex);
  EXPECT_EQ(told, (std::vector<std::string>{"2001", "70017"}));
}

// A long-lived process makes and hears calls without end; what the kit remembers of
// them must not grow with it.
TEST_F(IMKitTest, TheCallAndAlertLogsKeepOnlyTheNewestEntries) {
  for (int i = 0; i < 5000; ++i) {
    kit.clearMessagesUnreadStatus(IMConversation::privateChat, "p" + std::to_string(i));
    kit.deliverMessage({IMConversation::privateChat, "p" + std::to_string(i), "p", "你好"});
  }
  kit.waitUntilIdle();
  const auto calls = kit.callTexts();
  const auto alerts = kit.alertsRung();
  EXPECT_LE(calls.size(), 2000u);
  EXPECT_LE(alerts.size(), 2000u);
  ASSERT_GE(calls.size(), 1000u);
  ASSERT_GE(alerts.size(), 1000u);
  EXPECT_EQ(calls.back(), "clearMessagesUnreadStatus(1,p4999)");
  EXPECT_EQ(alerts.back(), "1,p4999");
  EXPECT_EQ(alerts[alerts.size() - 1000], "1,p4000") << "the newest in order";
}

TEST_F(IMKitTest, ConnectCallsTheScriptedOutcomeOnTheKitsThread) {
  struct Heard {
    std::string what;
    bool onKitThread;
  };
  std::vector<Heard> heard;
  auto connect = [&] {
    kit.connect(
        "tok", [&](const std::string& id) { heard.push_back({"connected " + id, kit.isKitThread()}); },
        [&](int code) { heard.push_back({"failed " + std::to_string(code), kit.isKitThread()}); },
        [&] { heard.push_back({"token refused", kit.isKitThread()}); });
    kit.waitUntilIdle();
  };
  connect();
  kit.scriptConnect(IMConnectOutcome::connectedAs("t1"));
  connect();
  kit.scriptConnect(IMConnectOutcome::failedWith(30010));
  connect();
  kit.scriptConnect(IMConnectOutcome::tokenRefused());
  connect();
  ASSERT_EQ(heard.size(), 4u);
  EXPECT_EQ(heard[0].what, "connected ");
  EXPECT_EQ(heard[1].what, "connected t1");
  EXPECT_EQ(heard[2].what, "failed 30010");
  EXPECT_EQ(heard[3].what, "token refused");
  for (const auto& h : heard) EXPECT_TRUE(h.onKitThread) << h.what;
  EXPECT_FALSE(kit.isKitThread());
}

TEST_F(IMKitTest, UnreadCountAddsTheScriptedTypesOnce) {
  kit.setUnreadCount(IMConversation::privateChat, 100);
  kit.setUnreadCount(IMConversation::group, 20);
  kit.setUnreadCount(IMConversation::system, 5);
  EXPECT_EQ(kit.unreadCount({1, 2, 7, 8, 3}), 120);
  EXPECT_EQ(kit.unreadCount({1, 2, 7, 8, 3, 6}), 125);
  EXPECT_EQ(kit.unreadCount({1, 1}), 100);
  EXPECT_EQ(kit.unreadCount({}), 0);
  kit.setUnreadCount(IMConversation::discussion, INT32_MAX);
  EXPECT_EQ(kit.unreadCount({1, 2}), INT32_MAX);
  EXPECT_EQ(kit.callTexts().front(), "unreadCount(1,2,7,8,3)");
}

class Directory : public IMUserInfoSource, public IMGroupInfoSource {
 public:
  ~Directory() override {
    for (auto& thread : answering_) thread.join();
  }
  void getUserInfo(const std::string& userId, std::function<void(std::optional<IMUserInfo>)> completion) override {
    askedOnKitThread = IMKit::shared().isKitThread();
    if (userId == "late") {
      // Answers later from yet another thread, as a store lookup would.
      std::lock_guard lock(mutex_);
      answering_.emplace_back([completion] {
        std::this_thread::sleep_for(20ms);
        completion(IMUserInfo{"late", "迟到", ""});
      });
      return;
    }
    if (userId == "p1") {
      completion(IMUserInfo{"p1", "家长一", "http://h/p1.png"});
      completion(IMUserInfo{"p1", "twice", ""});
      return;
    }
    if (userId == "dropped") return;
    completion(std::nullopt);
  }
  void getGroupInfo(const std::string&, std::function<void(std::optional<IMGroupInfo>)> completion) override {
    completion(std::nullopt);
  }
  std::atomic<bool> askedOnKitThread{false};

 private:
  std::mutex mutex_;
  std::vector<std::thread> answering_;
};

TEST_F(IMKitTest, AsksTheUserInfoSourceFromItsOwnThread) {
  auto directory = std::make_shared<Directory>();
  kit.setSources(directory, directory, {});

  auto known = kit.askUserInfo("p1");
  ASSERT_EQ(known.wait_for(2s), std::future_status::ready);
  EXPECT_EQ(known.get(), (IMUserInfo{"p1", "家长一", "http://h/p1.png"}));  // the second answer is ignored
  EXPECT_TRUE(directory->askedOnKitThread);

  EXPECT_EQ(kit.askUserInfo("nobody").get(), std::nullopt);
  EXPECT_EQ(kit.askUserInfo("late").get(), (IMUserInfo{"late", "迟到", ""}));
  EXPECT_EQ(kit.askGroupInfo("g1").get(), std::nullopt);
  EXPECT_THROW(kit.askUserInfo("dropped").get(), std::future_error);
}

TEST_F(IMKitTest, SourcesAreHeldWeakly) {
  auto directory = std::make_shared<Directory>();
  kit.setSources(directory, directory, {});
  directory.reset();
  EXPECT_EQ(kit.askUserInfo("p1").get(), std::nullopt);
}

// A source that answers, then lingers on the kit's thread until the test has let go of it.
struct LingeringSource : IMUserInfoSource {
  explicit LingeringSource(std::thread::id& endedOn) : endedOn(endedOn) {}
  ~LingeringSource() override { endedOn = std::this_thread::get_id(); }
  void getUserInfo(const std::string& userId, std::function<void(std::optional<IMUserInfo>)> completion) override {
    completion(IMUserInfo{userId, "家长", ""});
    std::unique_lock lock(mutex);
    letGo.wait(lock, [this] { return released; });
  }
  void release() {
    std::lock_guard lock(mutex);
    released = true;
    letGo.notify_all();
  }
  std::thread::id& endedOn;
  std::mutex mutex;
  std::condition_variable letGo;
  bool released = false;
};

TEST_F(IMKitTest, ASourceTheAppLetsGoOfWhileTheKitAsksItEndsOnTheUserInterfaceThread) {
  RunLoop::main().reset(std::make_shared<VirtualClock>());
  std::thread::id endedOn;
  auto source = std::make_shared<LingeringSource>(endedOn);
  kit.setSources(source, {}, {});
  EXPECT_EQ(kit.askUserInfo("p1").get(), (IMUserInfo{"p1", "家长", ""}));
  LingeringSource* lingering = source.get();
  source.reset();  // the kit's thread holds the last hold now
  lingering->release();
  kit.waitUntilIdle();
  EXPECT_EQ(endedOn, std::thread::id());
  RunLoop::main().runUntilIdle();
  EXPECT_EQ(endedOn, std::this_thread::get_id());
}

// An arriving message counts unread unless its conversation shows, and rings the alert
// unless its conversation is muted; another conversation shown or muted changes nothing.
TEST_F(IMKitTest, AnArrivingMessageCountsUnreadAndRingsUnlessItsConversationIsOpen) {
  struct Case {
    const char* name;
    std::function<void(IMKit&)> before;
    int unread;
    std::vector<std::string> alerts;
  };
  const Case cases[] = {
      {"nothing open", [](IMKit&) {}, 1, {"1,p9"}},
      {"shown and muted, as an open conversation is",
       [](IMKit& k) {
         k.setConversationShown(IMConversation::privateChat, "p9", true);
         k.setAlertMuted(IMConversation::privateChat, "p9", true);
       },
       0, {}},
      {"shown only", [](IMKit& k) { k.setConversationShown(IMConversation::privateChat, "p9", true); }, 0, {"1,p9"}},
      {"muted only", [](IMKit& k) { k.setAlertMuted(IMConversation::privateChat, "p9", true); }, 1, {}},
      {"another conversation open",
       [](IMKit& k) {
         k.setConversationShown(IMConversation::privateChat, "p8", true);
         k.setAlertMuted(IMConversation::privateChat, "p8", true);
       },
       1, {"1,p9"}},
      {"shown, then left",
       [](IMKit& k) {
         k.setConversationShown(IMConversation::privateChat, "p9", true);
         k.setConversationShown(IMConversation::privateChat, "p9", false);
       },
       1, {"1,p9"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    kit.reset();
    c.before(kit);
    kit.deliverMessage({IMConversation::privateChat, "p9", "p9", "你好"});
    kit.waitUntilIdle();
    EXPECT_EQ(kit.unreadCount({IMConversation::privateChat}), c.unread);
    EXPECT_EQ(kit.alertsRung(), c.alerts);
    EXPECT_EQ(kit.messages(IMConversation::privateChat, "p9").size(), 1u) << "stored either way";
  }
}

TEST_F(IMKitTest, DeliversMessagesToTheListenerOnTheKitsThread) {
  struct Listener : IMReceiveMessageListener {
    void onReceived(const IMMessage& message, int left) override {
      heard.push_back(message.senderUserId + "/" + std::to_string(left));
      onKitThread = IMKit::shared().isKitThread();
    }
    std::vector<std::string> heard;
    bool onKitThread = false;
  };
  auto listener = std::make_shared<Listener>();
  kit.setSources({}, {}, listener);
  kit.deliverMessage({IMConversation::privateChat, "p9", "p9", "你好"}, 1);
  kit.deliverMessage({IMConversation::privateChat, "p9", "p8", "在吗"});
  kit.waitUntilIdle();
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"p9/1", "p8/0"}));
  EXPECT_TRUE(listener->onKitThread);
}

}  // namespace
}  // namespace platform
