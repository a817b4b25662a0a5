// The chat tab: the conversations the kit holds, the chat-user cache filled from
// "Messaging_selectNoReadList.do" on every list reload and for unknown senders, the
// tab's badge, opening a conversation and deleting a customised row.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "ContactsKit.h"
#include "contacts/ChatViewController.h"
#include "kits/IMConversationFile.h"
#include "kits/IMKit.h"
#include "net/TRWeb.h"

namespace {

using apptest::AppHarness;
using namespace contactstest;
using platform::IMConversation::privateChat;

const std::string kUsersPath = "/Messaging_selectNoReadList.do";

platform::Json user(const std::string& id, const std::string& name, const std::string& face = "") {
  return {{"user_id", id}, {"user_name", name}, {"user_face", face}};
}

AllUserInfo storedUser(const std::string& id, const std::string& name) {
  AllUserInfo row;
  row.user_id = id;
  row.user_name = name;
  row.user_face = "upload/face/" + id + ".jpg";
  return row;
}

platform::IMKit& kit() { return platform::IMKit::shared(); }

void deliver(const std::string& sender, const std::string& text) {
  kit().deliverMessage({privateChat, sender, sender, text});
  kit().waitUntilIdle();
}

// The chat-user cache's rows by user_id, in store order.
std::vector<std::string> storedUsers(AppHarness& app) {
  std::vector<std::string> rows;
  for (const auto& row : app.app().store().findAll<AllUserInfo>()) {
    rows.push_back(row.user_id.value_or("") + ":" + row.user_name.value_or(""));
  }
  return rows;
}

void waitForRow(AppHarness& app, const std::string& row) {
  ASSERT_TRUE(app.runUntil([&] {
    const auto rows = app.rows();
    return std::find(rows.begin(), rows.end(), row) != rows.end();
  })) << app.screenText();
}

void showMessages(AppHarness& app) {
  app.tap("消息");
  app.advance(200);
  app.settle();
}

// The title of every row of the front list (what a row reads before its first " | "),
// read a screen at a time from its top.
std::set<std::string> everyTitle(AppHarness& app) {
  while (app.scrollUp()) {
  }
  std::set<std::string> titles;
  do {
    for (const std::string& row : app.rows()) titles.insert(row.substr(0, row.find(" | ")));
  } while (app.scrollDown());
  return titles;
}

std::optional<std::string> chatBadge(AppHarness& app) { return app.tabs().at(1).badge; }

const std::string kNoMessagePicture = "image: no_message_img";

bool shows(AppHarness& app, const std::string& text) { return app.screenText().find(text) != std::string::npos; }

void writeKept(const std::filesystem::path& file, const std::vector<platform::IMConversationStore::Kept>& conversations) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << platform::encodeConversations(conversations);
}

// The kit's calls of one operation, as texts.
std::vector<std::string> kitCalls(const std::string& operation) {
  std::vector<std::string> found;
  for (const auto& call : kit().calls()) {
    if (call.operation == operation) found.push_back(call.text());
  }
  return found;
}

TEST(ChatList, ShowsTheKitsConversationsWithTheirPartnersFromTheServer) {
  AppHarness app;
  app.saveChatUsers({storedUser("70002", "旧名字")});
  const auto listed = rowsReply({user("70002", "李秀英", "upload/face/parent-70002.jpg"),
                                 user("70001", "王建国", "upload/face/parent-70001.jpg")});
  app.server().replies(kUsersPath, {rowsReply({user("70001", "王建国", "upload/face/parent-70001.jpg")}), listed});
  apptest::launchSignedIn(app, apptest::teacherRecord());
  deliver("70001", "老师好");
  deliver("70002", "明天请假一天");
  // On the hub, the sender no row knows is asked for as the message comes.
  waitForReply(app, kUsersPath, 1, [&] { return storedUsers(app).size() == 2; });
  EXPECT_EQ(storedUsers(app), (std::vector<std::string>{"70002:旧名字", "70001:王建国"}));
  app.tapTab("通讯录");
  EXPECT_EQ(app.rows(), (std::vector<std::string>{"检查是否安装", "同事", "家长", "园长"})) << "page 0: the panel";
  waitForReply(app, kUsersPath, 2, [&] { return storedUsers(app).front() == "70002:李秀英"; });
  EXPECT_EQ(sentValues(app, kUsersPath, "user_id"), (std::vector<std::string>{"70001", "70002,70001"}));
  EXPECT_EQ(storedUsers(app), (std::vector<std::string>{"70002:李秀英", "70001:王建国"}))
      << "the stored rows are updated in place";
  EXPECT_EQ(kit().cachedUserInfo("70001"),
            (platform::IMUserInfo{"70001", "王建国", TRWeb::share().baseURL() + "upload/face/parent-70001.jpg"}));
  EXPECT_EQ(chatBadge(app), "2");

  showMessages(app);
  EXPECT_EQ(app.rows(), (std::vector<std::string>{"李秀英 | 1 | 明天请假一天", "王建国 | 1 | 老师好"}));

  // Every reload asks for every partner again, stored ones included.
  app.tapTab("班级");
  app.tapTab("通讯录");
  waitForReply(app, kUsersPath, 3, [&] { return true; });
  app.settle();
  EXPECT_EQ(sentValues(app, kUsersPath, "user_id"), (std::vector<std::string>{"70001", "70002,70001", "70002,70001"}));
  EXPECT_EQ(storedUsers(app).size(), 2u);
}

TEST(ChatList, AsksForThePartnersOfTheListInItsOrder) {
  struct Case {
    std::vector<std::string> senders;  // oldest message first
    std::vector<std::string> asked;
  };
  const Case cases[] = {
      {{}, {}},
      {{"70001"}, {"70001"}},
      {{"70001", "1002", "70004"}, {"70004,1002,70001"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.senders.size());
    AppHarness app;
    // Known senders: no message asks for its sender, only the list for its partners.
    std::vector<AllUserInfo> known;
    for (const auto& sender : c.senders) known.push_back(storedUser(sender, "家长" + sender));
    app.saveChatUsers(known);
    app.server().reply(kUsersPath, rowsReply({}));
    apptest::launchSignedIn(app, apptest::teacherRecord());
    for (const auto& sender : c.senders) deliver(sender, "你好");
    app.settle();  // heard on the hub
    app.tapTab("通讯录");
    if (!c.asked.empty()) {
      ASSERT_TRUE(app.waitForRequests(kUsersPath, 1));
    }
    app.settle();
    EXPECT_EQ(sentValues(app, kUsersPath, "user_id"), c.asked);
    EXPECT_EQ(app.server().requestsTo(kUsersPath).size(), c.asked.size()) << "an empty list asks nothing";
  }
}

// A reload while the partner's question is open asks again once that question is
// answered, so what is kept last is the answer given after the reload.
TEST(ChatList, TheAnswerAskedAfterTheNewestReloadIsKept) {
  AppHarness app;
  app.server().replies(kUsersPath, {rowsReply({user("70001", "旧的回答")}).after(std::chrono::milliseconds(400)),
                                    rowsReply({user("70001", "王建国")})});
  apptest::launchSignedIn(app, apptest::teacherRecord());
  deliver("70001", "老师好");
  app.tapTab("通讯录");
  ASSERT_TRUE(app.waitForRequests(kUsersPath, 1));
  app.tapTab("班级");
  app.tapTab("通讯录");
  ASSERT_TRUE(app.waitForRequests(kUsersPath, 2));
  ASSERT_TRUE(app.runUntil([&] { return storedUsers(app) == std::vector<std::string>{"70001:王建国"}; }));
  // Past the older reply's 400 ms: nothing more arrives to change it.
  (void)app.runUntil([] { return false; }, 600);
  EXPECT_EQ(storedUsers(app), std::vector<std::string>{"70001:王建国"});
  EXPECT_EQ(kit().cachedUserInfo("70001")->name, "王建国");
}

TEST(ChatList, TheBadgeCountsEveryDisplayedTypeAndHidesBelowOne) {
  struct Case {
    int type;
    std::int32_t unread;
    std::optional<std::string> badge;
  };
  const Case cases[] = {
      {privateChat, 0, std::nullopt},
      {privateChat, 12, "12"},
      {platform::IMConversation::system, 3, "3"},
      {platform::IMConversation::group, -4, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.unread);
    AppHarness app;
    apptest::launchSignedIn(app, apptest::teacherRecord());
    kit().setUnreadCount(c.type, c.unread);
    app.tapTab("通讯录");
    app.settle();
    EXPECT_EQ(chatBadge(app), c.badge);
  }
}

TEST(ChatList, AMessageArrivingOnTheDeliveryThreadShowsAndAsksOnlyForAnUnknownSender) {
  AppHarness app;
  app.saveChatUsers({storedUser("70001", "王建国")});
  app.server().replies(kUsersPath, {rowsReply({user("70001", "王建国")}),
                                    rowsReply({user("70005", "王丽华", "upload/face/parent-70005.jpg")})});
  launchOnChatTab(app, apptest::teacherRecord());
  showMessages(app);
  ASSERT_TRUE(app.rows().empty());

  deliver("70001", "孩子今天吃饭怎么样?");
  ASSERT_TRUE(app.runUntil([&] { return chatBadge(app) == "1" && app.rows().size() == 1; }));
  EXPECT_EQ(app.rows(), std::vector<std::string>{"王建国 | 1 | 孩子今天吃饭怎么样?"});
  // The list reload asked for the listed partner; the known sender asked nothing more.
  ASSERT_TRUE(app.waitForRequests(kUsersPath, 1));
  app.settle();
  EXPECT_EQ(sentValues(app, kUsersPath, "user_id"), std::vector<std::string>{"70001"});

  deliver("70005", "老师辛苦了");
  ASSERT_TRUE(app.waitForRequests(kUsersPath, 3)) << ::testing::PrintToString(sentValues(app, kUsersPath, "user_id"));
  ASSERT_TRUE(app.runUntil([&] { return storedUsers(app).size() == 2 && chatBadge(app) == "2"; }));
  app.settle();
  auto asked = sentValues(app, kUsersPath, "user_id");
  std::sort(asked.begin(), asked.end());
  EXPECT_EQ(asked, (std::vector<std::string>{"70001", "70005", "70005,70001"}))
      << "the sender alone, and the reloaded list";
  EXPECT_EQ(storedUsers(app), (std::vector<std::string>{"70001:王建国", "70005:王丽华"}));
  waitForRow(app, "王丽华 | 1 | 老师辛苦了");
}

// The empty-list picture follows the list the kit has just set: a check made before a
// received message's re-read landed would see the empty list before it.
TEST(ChatList, AMessageArrivingOnAnEmptyMessagesPageLeavesARowAndNoPicture) {
  AppHarness app;
  app.server().reply(kUsersPath, rowsReply({user("70001", "王建国")}));
  launchOnChatTab(app, apptest::teacherRecord());
  EXPECT_FALSE(shows(app, kNoMessagePicture)) << "the contacts page shows";
  showMessages(app);
  app.tapTab("班级");
  app.tapTab("通讯录");
  ASSERT_TRUE(app.runUntil([&] { return shows(app, kNoMessagePicture); })) << app.screenText();
  EXPECT_TRUE(app.rows().empty());

  deliver("70001", "老师好");
  waitForRow(app, "王建国 | 1 | 老师好");
  app.settle();
  EXPECT_FALSE(shows(app, kNoMessagePicture)) << app.screenText();
}

// A launch opens the account's kept conversations when the kit connects, which may be
// long after the tab shell shows: the chat tab's badge counts them at once, opened or
// not, and a shown list reads them without waiting for a new message.
TEST(ChatList, TheKeptConversationsAConnectBringsShowInTheBadgeAndTheList) {
  struct Case {
    const char* name;
    bool onMessagesPage;
  };
  const Case cases[] = {{"on the class hub", false}, {"on the messages page", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AppHarness app;
    app.server().reply(kUsersPath, rowsReply({user("70001", "王建国"), user("70002", "李秀英")}));
    kit().setRelayURL("", {.keptIn = app.documentsPath()});
    platform::IMMessage older(privateChat, "70001", "70001", "老师好");
    platform::IMMessage newer(privateChat, "70002", "70002", "明天请假一天");
    writeKept(platform::conversationFile(app.documentsPath(), "1001"),
              {{privateChat, "70001", {older}, 1}, {privateChat, "70002", {newer, newer}, 2}});
    // The launch's connect fails; the one that opens the account comes later.
    kit().scriptConnect(platform::IMConnectOutcome::failedWith(30010));
    apptest::launchSignedIn(app, apptest::teacherRecord());
    if (c.onMessagesPage) {
      app.tapTab("通讯录");
      showMessages(app);
      ASSERT_TRUE(app.rows().empty());
    }
    EXPECT_EQ(chatBadge(app), std::nullopt);
    kit().scriptConnect(platform::IMConnectOutcome::connectedAs("1001"));
    kit().connect("tok", nullptr, nullptr, nullptr);
    ASSERT_TRUE(app.runUntil([&] { return chatBadge(app) == "3"; })) << ::testing::PrintToString(chatBadge(app));
    if (c.onMessagesPage) {
      waitForRow(app, "王建国 | 1 | 老师好");
      EXPECT_EQ(app.rows(), (std::vector<std::string>{"李秀英 | 2 | 明天请假一天", "王建国 | 1 | 老师好"}));
    }
  }
}

// The chat tab's root as the tab shell holds it.
std::shared_ptr<platform::ViewController> chatTabRoot(AppHarness& app) {
  auto stack = std::dynamic_pointer_cast<platform::NavigationController>(app.app().myTabar->viewControllers().at(1));
  return stack ? stack->viewControllers().front() : nullptr;
}

platform::Json relayed(std::int64_t seq, int type, const std::string& target, const std::string& text) {
  return {{"seq", seq}, {"type", type}, {"target", target}, {"sender", target}, {"kind", "text"}, {"text", text},
          {"source", ""}, {"sentTime", 1797062400000}};
}

platform::ScriptedReply relayBatch(const std::vector<platform::Json>& messages) {
  return platform::ScriptedReply::json(platform::Json{{"messages", messages}}.dump());
}

// From the moment the tab shell stands, the chat list keeps its tab's badge over its
// six conversation types without loading its view: what the account kept (read at the
// connect), what the relay brings right after it and what arrives later, while the
// class hub shows and the chat tab has never been opened.
TEST(ChatList, TheBadgeIsKeptWhileTheTabWasNeverOpened) {
  using platform::IMConversation::system;
  struct Case {
    const char* name;
    std::vector<platform::IMConversationStore::Kept> kept;
    std::vector<platform::Json> broughtAtConnect;
    std::optional<std::string> badgeOnceConnected;
    std::vector<platform::Json> arrivingLater;
    std::optional<std::string> badge;
  };
  const platform::IMMessage older(privateChat, "70001", "70001", "老师好");
  const platform::IMMessage newer(privateChat, "70002", "70002", "明天请假一天");
  const platform::IMMessage notice(system, "sys1", "sys1", "系统通知");
  const Case cases[] = {
      {"a message arrives while the hub shows",
       {{privateChat, "70001", {older}, 1}},
       {},
       "1",
       {relayed(1, privateChat, "70004", "孩子发烧了")},
       "2"},
      {"a relaunch with kept unread conversations and more brought at the connect",
       {{privateChat, "70001", {older}, 1}, {privateChat, "70002", {newer, newer}, 2}},
       {relayed(1, privateChat, "70001", "在吗"), relayed(2, privateChat, "70004", "孩子发烧了")},
       "5",
       {},
       "5"},
      {"a kept unread system conversation",
       {{privateChat, "70001", {older}, 1}, {system, "sys1", {notice, notice}, 2}},
       {},
       "3",
       {},
       "3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AppHarness app;
    app.server().reply(kUsersPath, rowsReply({}));
    writeKept(platform::conversationFile(app.documentsPath(), "1001"), c.kept);
    // The relay answers once the tab shell stands, as it does at a launch.
    app.server().reply("/relay/connect",
                       platform::ScriptedReply::json(R"({"userId":"1001"})").after(std::chrono::milliseconds(50)));
    const auto quiet = relayBatch({}).after(std::chrono::milliseconds(50));
    // What the relay brings comes after the kept conversations are in, as at a connect.
    app.server().replies("/relay/poll", {relayBatch(c.broughtAtConnect).after(std::chrono::milliseconds(100)), quiet});
    kit().setRelayURL(app.server().baseURL() + "relay/", {.keptIn = app.documentsPath(), .sendRetryDelays = {}});
    apptest::launchSignedIn(app, apptest::teacherRecord());
    EXPECT_TRUE(app.runUntil([&] { return chatBadge(app) == c.badgeOnceConnected; }))
        << ::testing::PrintToString(chatBadge(app));
    if (!c.arrivingLater.empty()) {
      app.server().replies("/relay/poll", {relayBatch(c.arrivingLater), quiet});
    }
    EXPECT_TRUE(app.runUntil([&] { return chatBadge(app) == c.badge; })) << ::testing::PrintToString(chatBadge(app));
    EXPECT_TRUE(apptest::showsClassHub(app)) << app.screenText();
    EXPECT_FALSE(chatTabRoot(app)->isViewLoaded()) << "the chat tab was never opened";
  }
}

// The chat list hears the kit only while it lives: a sign-out and the next account's
// sign-in take it away with its tab shell, and the next shell's list keeps the badge.
TEST(ChatList, TheNextAccountsChatListKeepsTheBadgeAndTheLastOneIsGone) {
  AppHarness app;
  app.server().reply(kUsersPath, rowsReply({}));
  apptest::launchSignedIn(app, apptest::teacherRecord());
  std::weak_ptr<platform::ViewController> teachersList = chatTabRoot(app);
  deliver("70001", "老师好");
  ASSERT_TRUE(app.runUntil([&] { return chatBadge(app) == "1"; }));

  app.tapTab("我的");
  app.selectRow("退出登录");
  ASSERT_TRUE(app.runUntil([&] { return apptest::showsSignInScreen(app); }));
  app.advance(1000);  // the "退出成功" toast
  app.server().reply(apptest::kSignInPath, platform::ScriptedReply::json(apptest::signInReply(apptest::directorRecord())));
  app.tap("园长");
  app.type("请输入手机号", "13800000002");
  app.type("请输入密码", "123456");
  app.tap("登录");
  ASSERT_TRUE(app.runUntil([&] { return chatTabRoot(app) != teachersList.lock() && apptest::showsClassHub(app); }))
      << app.screenText();
  app.settle();
  EXPECT_TRUE(teachersList.expired()) << "the teacher's chat list went with its shell";
  EXPECT_EQ(chatBadge(app), std::nullopt);

  deliver("1001", "园长好");
  ASSERT_TRUE(app.runUntil([&] { return chatBadge(app) == "1"; })) << ::testing::PrintToString(chatBadge(app));
  EXPECT_FALSE(chatTabRoot(app)->isViewLoaded());
}

TEST(ChatList, AContactNotificationIsLookedUpOnlyWithASource) {
  struct Case {
    const char* source;
    std::size_t lookups;
  };
  const Case cases[] = {{"", 0}, {"70009", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    AppHarness app;
    app.server().reply(kUsersPath, rowsReply({}));
    launchOnChatTab(app, apptest::teacherRecord());
    app.settle();
    const std::size_t badgeUpdates = kitCalls("unreadCount").size();
    platform::IMMessage notice(platform::IMConversation::system, "sys", "70009", "请求添加好友");
    notice.kind = platform::IMMessageKind::contactNotification;
    notice.sourceUserId = c.source;
    kit().deliverMessage(notice);
    kit().waitUntilIdle();
    if (c.lookups > 0) {
      ASSERT_TRUE(app.waitForRequests(kUsersPath, c.lookups));
    }
    app.settle();
    EXPECT_EQ(app.server().requestsTo(kUsersPath).size(), c.lookups);
    EXPECT_EQ(kitCalls("unreadCount").size(), badgeUpdates) << "the hook updates no badge";
    EXPECT_EQ(chatBadge(app), std::nullopt) << "no list handling and no badge update";
  }
}

TEST(ChatList, AThousandMessagesAtOnceLeaveOneRowPerSender) {
  AppHarness app;
  app.saveChatUsers({storedUser("70001", "王建国")});
  app.server().reply(kUsersPath, rowsReply({user("70001", "王建国"), user("70004", "张志强"), user("70007", "刘芳")}));
  launchOnChatTab(app, apptest::teacherRecord());
  const std::vector<std::string> senders = {"70001", "70004", "70007"};
  for (int i = 0; i < 1000; ++i) {
    const std::string& sender = senders[static_cast<std::size_t>(i) % senders.size()];
    kit().deliverMessage({privateChat, sender, sender, "第" + std::to_string(i) + "条"}, 999 - i);
  }
  kit().waitUntilIdle();
  ASSERT_TRUE(app.runUntil([&] { return chatBadge(app) == "1000"; }));
  ASSERT_TRUE(app.runUntil([&] { return storedUsers(app).size() == 3 && !app.hud(); }));
  app.settle();
  auto rows = storedUsers(app);
  std::sort(rows.begin(), rows.end());
  EXPECT_EQ(rows, (std::vector<std::string>{"70001:王建国", "70004:张志强", "70007:刘芳"}));
  // One open question per unknown sender, however many messages came.
  std::size_t single = 0;
  for (const auto& asked : sentValues(app, kUsersPath, "user_id")) single += asked.find(',') == std::string::npos;
  EXPECT_LE(single, 2u);
  showMessages(app);
  // The batch is read once, after its last message; the senders' names may come first.
  ASSERT_TRUE(app.runUntil([&] { return !app.rows().empty(); }));
  EXPECT_EQ(app.rows().size(), 3u);
}

// 500 distinct senders at once: the unknown ones are asked for in a few batches, one
// request at a time, not one request each. How many batches depends on where the list's
// reloads fall between them (a reload asks again for the ids in the request in flight),
// which the delivery thread's pace decides; the bound holds however they fall.
TEST(ChatList, AFloodOfDistinctSendersMakesAFewLookups) {
  AppHarness app;
  app.server().reply(kUsersPath, rowsReply({}));
  launchOnChatTab(app, apptest::teacherRecord());
  app.settle();
  const std::size_t before = app.server().requestsTo(kUsersPath).size();
  for (int i = 0; i < 500; ++i) {
    const std::string sender = "s" + std::to_string(i);
    kit().deliverMessage({privateChat, sender, sender, "在吗"}, 499 - i);
  }
  kit().waitUntilIdle();
  ASSERT_TRUE(app.runUntil([&] { return chatBadge(app) == "500"; }));
  app.settle();
  ASSERT_TRUE(app.runUntil([] { return TRWeb::share().repliesAwaited() == 0; }));
  app.settle();
  EXPECT_LE(app.server().requestsTo(kUsersPath).size() - before, 25u)
      << "five batches of 100, the first sender alone, and the list's reloads";
}

// A reload of 250 conversations asks for their partners a hundred at a time, one
// request in flight, each partner once, in the list's order. A refused batch costs only
// its own names, and the next reload asks for them again.
TEST(ChatList, ManyConversationsAreAskedForInBatchesAndARefusedBatchAtTheNextReload) {
  AppHarness app;
  apptest::launchSignedIn(app, apptest::teacherRecord());
  constexpr int kPartners = 250;
  for (int i = 0; i < kPartners; ++i) {
    const std::string sender = std::to_string(80000 + i);
    kit().deliverMessage({privateChat, sender, sender, "你好"}, kPartners - 1 - i);
  }
  kit().waitUntilIdle();
  // The senders asked for on the hub as their messages came (nothing scripted answers
  // them yet): the list's own questions are the ones after.
  ASSERT_TRUE(app.runUntil([] { return TRWeb::share().repliesAwaited() == 0; }));
  app.settle();
  const std::size_t onTheHub = app.server().requestsTo(kUsersPath).size();
  ASSERT_GT(onTheHub, 0u);
  auto listAsked = [&] {
    auto asked = sentValues(app, kUsersPath, "user_id");
    return std::vector<std::string>(asked.begin() + static_cast<std::ptrdiff_t>(onTheHub), asked.end());
  };
  // The list shows the newest first: 80249 down to 80000, in batches of 100, 100 and 50.
  std::vector<std::string> listed;
  for (int i = kPartners - 1; i >= 0; --i) listed.push_back(std::to_string(80000 + i));
  auto batchReply = [&](std::size_t from, std::size_t to) {
    std::vector<platform::Json> rows;
    for (std::size_t i = from; i < to; ++i) rows.push_back(user(listed[i], "家长" + listed[i]));
    return rowsReply(rows);
  };
  const platform::ScriptedReply refused = platform::ScriptedReply::json(apptest::failureReply("查询失败"));
  app.server().replies(kUsersPath, {batchReply(0, 100), refused, batchReply(200, 250), batchReply(0, 100),
                                    batchReply(100, 200), batchReply(200, 250)});
  auto askEveryBatch = [&](std::size_t requests) {
    bool oneAtMost = true;
    EXPECT_TRUE(app.runUntil([&] {
      oneAtMost = oneAtMost && TRWeb::share().repliesAwaited() <= 1;
      return app.server().requestsTo(kUsersPath).size() >= onTheHub + requests && TRWeb::share().repliesAwaited() == 0;
    }));
    app.settle();
    EXPECT_TRUE(oneAtMost) << "one request in flight at most";
  };
  auto expectedTitles = [&](bool secondBatchNamed) {
    std::set<std::string> titles;
    for (std::size_t i = 0; i < listed.size(); ++i) {
      const bool named = i < 100 || i >= 200 || secondBatchNamed;
      titles.insert((named ? "家长" : "") + listed[i]);
    }
    return titles;
  };
  auto joined = [&](std::size_t from, std::size_t to) {
    std::string ids;
    for (std::size_t i = from; i < to; ++i) ids += (i == from ? "" : ",") + listed[i];
    return ids;
  };
  const std::vector<std::string> batches = {joined(0, 100), joined(100, 200), joined(200, 250)};

  app.tapTab("通讯录");
  askEveryBatch(3);
  EXPECT_EQ(listAsked(), batches);
  showMessages(app);
  EXPECT_EQ(everyTitle(app), expectedTitles(false)) << "the refused batch's partners show their ids";

  app.tapTab("班级");
  app.tapTab("通讯录");
  askEveryBatch(6);
  std::vector<std::string> twice = batches;
  twice.insert(twice.end(), batches.begin(), batches.end());
  EXPECT_EQ(listAsked(), twice);
  showMessages(app);
  EXPECT_EQ(everyTitle(app), expectedTitles(true));
}

TEST(ChatList, ARowOpensItsConversation) {
  AppHarness app;
  app.server().reply(kUsersPath, rowsReply({user("70001", "王建国")}));
  apptest::launchSignedIn(app, apptest::teacherRecord());
  deliver("70001", "老师好");
  app.tapTab("通讯录");
  showMessages(app);
  waitForRow(app, "王建国 | 1 | 老师好");
  app.selectRow("王建国");
  app.settle();
  auto chat = topAs<ChatViewController>(app);
  EXPECT_EQ(chat->conversationType, privateChat);
  EXPECT_EQ(chat->targetId, "70001");
  EXPECT_EQ(chat->userName, "王建国");
  EXPECT_EQ(app.title(), "王建国");
  EXPECT_TRUE(app.topScreen()->navigationController()->interactivePopGestureRecognizer()->isEnabled());
  EXPECT_TRUE(app.app().myTabar->tabBar()->isHidden());
  ASSERT_EQ(chat->messages().size(), 1u);
  EXPECT_EQ(chat->messages()[0].text, "老师好");

  app.tapLeftBarItem();
  app.settle();
  waitForRow(app, "王建国 | 老师好");
  EXPECT_EQ(chatBadge(app), std::nullopt) << "read once shown";
  EXPECT_FALSE(app.app().myTabar->tabBar()->isHidden());
}

TEST(ChatList, DeletingACustomisedRowRemovesItsSystemConversation) {
  AppHarness app;
  app.server().reply(kUsersPath, rowsReply({user("70001", "王建国")}));
  apptest::launchSignedIn(app, apptest::teacherRecord());
  platform::IMMessage notice(platform::IMConversation::system, "sys9", "70009", "");
  notice.kind = platform::IMMessageKind::contactNotification;
  notice.sourceUserId = "70009";
  kit().deliverMessage(notice);
  deliver("70001", "老师好");
  // The senders are asked for on the hub.
  app.settle();
  ASSERT_TRUE(app.runUntil([] { return TRWeb::share().repliesAwaited() == 0; }));
  const std::size_t onTheHub = app.server().requestsTo(kUsersPath).size();
  app.tapTab("通讯录");
  showMessages(app);
  // The answer to the list's question reloads the table: swipe after it.
  ASSERT_TRUE(app.waitForRequests(kUsersPath, onTheHub + 1));
  ASSERT_TRUE(app.runUntil([] { return TRWeb::share().repliesAwaited() == 0; }));
  app.settle();
  waitForRow(app, "王建国 | 1 | 老师好");
  app.swipeRow("[好友请求]");
  app.tap("删除");
  app.settle();
  EXPECT_EQ(kitCalls("removeConversation"), std::vector<std::string>{"removeConversation(6,sys9)"});
  EXPECT_EQ(app.rows(), std::vector<std::string>{"王建国 | 1 | 老师好"});
  EXPECT_TRUE(kit().conversationList({platform::IMConversation::system}).empty());
}

TEST(ChatList, GroupsAndDiscussionsFoldIntoOneCollectedRowEach) {
  AppHarness app;
  // Known senders: the first question is the list's.
  app.saveChatUsers({storedUser("70017", "黄建国"), storedUser("1002", "周美玲"), storedUser("70020", "林晓雯")});
  app.server().reply(kUsersPath, rowsReply({user("70017", "黄建国")}));
  apptest::launchSignedIn(app, apptest::teacherRecord());
  using platform::IMConversation::discussion;
  using platform::IMConversation::group;
  kit().deliverMessage({group, "g1", "70017", "家长群通知"});
  kit().deliverMessage({discussion, "d1", "1002", "教研讨论"});
  kit().deliverMessage({group, "g2", "70020", "另一个群"});
  deliver("70017", "老师好");
  app.tapTab("通讯录");
  showMessages(app);
  waitForRow(app, "黄建国 | 1 | 老师好");
  EXPECT_EQ(app.rows(), (std::vector<std::string>{"黄建国 | 1 | 老师好", "群组 | 2 | 另一个群", "讨论组 | 1 | 教研讨论"}));
  ASSERT_TRUE(app.waitForRequests(kUsersPath, 1));
  EXPECT_EQ(sentValues(app, kUsersPath, "user_id").at(0), "70017,g2,d1") << "every row's target counts";
}

TEST(ChatList, TheDiscussionReloadNoticeReadsNothingWithSixTypesShown) {
  AppHarness app;
  app.saveChatUsers({storedUser("70017", "黄建国")});
  app.server().reply(kUsersPath, rowsReply({}));
  apptest::launchSignedIn(app, apptest::teacherRecord());
  deliver("70017", "老师好");
  app.settle();  // heard on the hub
  app.tapTab("通讯录");
  ASSERT_TRUE(app.waitForRequests(kUsersPath, 1));
  app.settle();
  kit().notifyDiscussionListReload();
  kit().waitUntilIdle();
  app.settle();
  (void)app.runUntil([] { return false; }, 100);
  EXPECT_EQ(app.server().requestsTo(kUsersPath).size(), 1u) << "no re-read, so no new question";
}

TEST(ChatList, TheBarShowsTheConnectionUntilItIsUp) {
  AppHarness app;
  kit().scriptConnect(platform::IMConnectOutcome::failedWith(30010));
  apptest::launchSignedIn(app, apptest::teacherRecord());
  app.tapTab("通讯录");
  ASSERT_TRUE(app.runUntil([&] { return app.title() == "未连接"; }));
  kit().scriptConnect(platform::IMConnectOutcome::connectedAs("1001"));
  kit().connect("tok", nullptr, nullptr, nullptr);
  ASSERT_TRUE(app.runUntil([&] { return app.title() == "通讯录"; }));
  EXPECT_EQ(app.tabs().at(1).title, "通讯录");
}

}  // namespace
