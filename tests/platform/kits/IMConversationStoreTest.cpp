// The kit's conversations in memory: which conversation each message joins, the list's
// order, the unread counts and a sent message's status.
#include "kits/IMConversationStore.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// A received message's sender is its target; direction and status are left as constructed.
IMMessage received(int type, const std::string& target, const std::string& text) {
  return IMMessage(type, target, target, text);
}

// A sent message comes from "me", goes out, and starts as sending.
IMMessage sent(int type, const std::string& target, const std::string& text) {
  IMMessage message(type, target, "me", text);
  message.direction = IMMessageDirection::send;
  message.status = IMSentStatus::sending;
  return message;
}

// Each row is "type,target:latest text/unread", for example "1,p1:回一/1".
std::vector<std::string> listed(const IMConversationStore& store, const std::vector<int>& types) {
  std::vector<std::string> rows;
  for (const auto& c : store.conversations(types)) {
    rows.push_back(std::to_string(c.conversationType) + "," + c.targetId + ":" + c.latest.text + "/" +
                   std::to_string(c.unreadCount));
  }
  return rows;
}

TEST(IMConversationStore, ListsTheMostRecentlyActiveFirstWithTheirUnreadMessages) {
  IMConversationStore store;
  store.add(received(IMConversation::privateChat, "p1", "一"), true);
  store.add(received(IMConversation::group, "g1", "群"), true);
  store.add(received(IMConversation::privateChat, "p2", "二"), false);
  store.add(sent(IMConversation::privateChat, "p1", "回一"), true);
  store.add(received(IMConversation::system, "s1", "系统"), true);

  // Trace: p1 got one unread arrival and then a reply that adds none, so 1; p2 was added with
  // false and stays 0; the order follows last activity: p1, then p2, then g1.
  EXPECT_EQ(listed(store, {1, 3}), (std::vector<std::string>{"1,p1:回一/1", "1,p2:二/0", "3,g1:群/1"}))
      << "a sent message is never unread; a shown conversation's arrivals are not either";
  EXPECT_EQ(listed(store, {6}), std::vector<std::string>{"6,s1:系统/1"});
  // The repeated 3 counts once: p1's 1 plus g1's 1 gives 2.
  EXPECT_EQ(store.unreadCount({1, 3, 3}), 2);
  // Types with no conversations add nothing: 1 + 1 + 1 from p1, g1 and s1.
  EXPECT_EQ(store.unreadCount({1, 2, 3, 6, 7, 8}), 3);

  store.clearUnread(IMConversation::privateChat, "p1");
  EXPECT_EQ(store.unreadCount({1}), 0);
  EXPECT_TRUE(store.remove(IMConversation::group, "g1"));
  // A second remove finds nothing and returns false.
  EXPECT_FALSE(store.remove(IMConversation::group, "g1"));
  EXPECT_EQ(listed(store, {1, 3}), (std::vector<std::string>{"1,p1:回一/0", "1,p2:二/0"}));
}

TEST(IMConversationStore, ASentMessagesStatusChangesInPlace) {
  IMConversationStore store;
  const IMMessage first = store.add(sent(IMConversation::privateChat, "p1", "你好"), false);
  const IMMessage second = store.add(sent(IMConversation::privateChat, "p1", "在吗"), false);
  store.add(received(IMConversation::privateChat, "p2", "后来的"), true);
  // Ids are handed out one apart, in order of add.
  EXPECT_EQ(first.messageId + 1, second.messageId);

  ASSERT_TRUE(store.setStatus(first.messageId, IMSentStatus::sent));
  EXPECT_EQ(store.messages(IMConversation::privateChat, "p1")[0].status, IMSentStatus::sent);
  EXPECT_EQ(listed(store, {1}).front(), "1,p2:后来的/1") << "a status change keeps the list's order";

  // Only second was still sending; it turns failed and is returned, so a second call finds none.
  const auto failed = store.failSending();
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_EQ(failed[0].messageId, second.messageId);
  EXPECT_EQ(store.messages(IMConversation::privateChat, "p1")[1].status, IMSentStatus::failed);
  EXPECT_TRUE(store.failSending().empty());

  store.remove(IMConversation::privateChat, "p1");
  EXPECT_FALSE(store.setStatus(second.messageId, IMSentStatus::sent)) << "its conversation is gone";
}

// A later run's store takes in what an earlier run kept: the same list, and the held
// conversations stay newer, their messages after the restored ones, their ids their own.
TEST(IMConversationStore, RestoredConversationsGoBeforeWhatItHolds) {
  IMConversationStore earlier;
  earlier.add(received(IMConversation::privateChat, "p1", "一"), true);
  earlier.add(received(IMConversation::privateChat, "p2", "二"), true);
  earlier.add(sent(IMConversation::privateChat, "p1", "回一"), false);
  earlier.clearUnread(IMConversation::privateChat, "p2");
  // kept holds p1 with one unread and a message still sending, and p2 with none.
  const auto kept = earlier.kept();

  IMConversationStore fresh;
  fresh.restore(kept);
  EXPECT_EQ(listed(fresh, {1}), listed(earlier, {1}));
  // The restored "回一" was sending in the earlier store, so it now reads failed.
  EXPECT_EQ(fresh.messages(IMConversation::privateChat, "p1")[1].status, IMSentStatus::failed)
      << "its tries ended with the earlier run";

  IMConversationStore holding;
  const IMMessage held = holding.add(sent(IMConversation::privateChat, "p2", "新"), false);
  holding.add(received(IMConversation::privateChat, "p3", "三"), true);
  // Held conversations count as newer than restored ones, so p3 and p2 stay ahead of p1; p2 joins
  // the restored conversation, with unread 0 from both sides.
  holding.restore(kept);
  EXPECT_EQ(listed(holding, {1}), (std::vector<std::string>{"1,p3:三/1", "1,p2:新/0", "1,p1:回一/1"}));
  std::vector<std::string> p2;
  for (const auto& m : holding.messages(IMConversation::privateChat, "p2")) p2.push_back(m.text);
  // Restored messages go first, then the held one.
  EXPECT_EQ(p2, (std::vector<std::string>{"二", "新"}));
  ASSERT_TRUE(holding.setStatus(held.messageId, IMSentStatus::sent)) << "a held message keeps its id";
  EXPECT_EQ(holding.messages(IMConversation::privateChat, "p2")[1].status, IMSentStatus::sent);
  EXPECT_EQ(holding.messages(IMConversation::privateChat, "p2")[0].status, IMSentStatus::received);
}

// A conversation keeps its newest 1,000 messages, whether they arrive or are restored.
TEST(IMConversationStore, AConversationKeepsItsNewestThousandMessages) {
  IMConversationStore store;
  const IMMessage oldest = store.add(sent(IMConversation::privateChat, "p1", "0"), false);
  // 1 + 1001 = 1002 messages go in; the oldest two, "0" and "1", are dropped.
  for (int i = 1; i < 1002; ++i) store.add(received(IMConversation::privateChat, "p1", std::to_string(i)), false);
  auto messages = store.messages(IMConversation::privateChat, "p1");
  ASSERT_EQ(messages.size(), 1000u);
  EXPECT_EQ(messages.front().text, "2");
  EXPECT_EQ(messages.back().text, "1001");
  // Dropping the message also drops its id, so setStatus finds nothing.
  EXPECT_FALSE(store.setStatus(oldest.messageId, IMSentStatus::sent)) << "gone with its message";

  IMConversationStore next;
  for (int i = 0; i < 10; ++i) next.add(received(IMConversation::privateChat, "p1", "new " + std::to_string(i)), false);
  // 10 held plus 1000 restored is 1010, so the oldest ten restored, "2" to "11", go.
  next.restore(store.kept());
  messages = next.messages(IMConversation::privateChat, "p1");
  ASSERT_EQ(messages.size(), 1000u);
  EXPECT_EQ(messages.front().text, "12");
  EXPECT_EQ(messages.back().text, "new 9");
}

}  // namespace
}  // namespace platform
