#pragma once
// The kit's conversations and their messages: which conversation a message belongs to,
// how many of its received messages are unread, the order the list shows (the most
// recently active first) and the status of a sent message. It lives in memory; the kit
// keeps what kept() gives in the account's file (IMConversationFile.h) and hands it back
// to restore() in a later run. A conversation keeps its newest kMessagesKept messages,
// the older ones go: the whole file is written at each change, and 1,000 messages take
// about 3 ms to encode and 13 ms to write and flush to the disk (5,000: 14 ms and
// 14 ms; -O2, one conversation of ten). It keeps the kConversationsKept most recently
// active conversations, the others go whole, so that a flood of distinct senders
// leaves a list, a file and a launch of bounded size. Not thread-safe: the kit guards it.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "kits/IMMessage.h"

namespace platform {

class IMConversationStore {
 public:
  static constexpr std::size_t kMessagesKept = 1000;
  static constexpr std::size_t kConversationsKept = 1000;

  // A conversation as it is kept across runs.
  struct Kept {
    int conversationType = 0;
    std::string targetId;
    std::vector<IMMessage> messages;  // oldest first
    int unread = 0;
  };

  // Stores the message under (conversationType, targetId) as that conversation's
  // latest and gives it the next message id; a received message counts as unread
  // when `countUnread`. A new conversation past kConversationsKept lets the least
  // recently active one go. Returns the stored copy.
  IMMessage add(IMMessage message, bool countUnread);
  // A stored message's new status; the stored copy, or none when its conversation has
  // been removed. The conversation keeps its place in the list.
  std::optional<IMMessage> setStatus(std::int64_t messageId, IMSentStatus status);

  // The conversations of `types`, the most recently active first.
  std::vector<IMConversationRecord> conversations(const std::vector<int>& types) const;
  // A conversation's messages, oldest first.
  std::vector<IMMessage> messages(int conversationType, const std::string& targetId) const;
  // The unread messages of the conversations of `types` (each type counted once).
  std::int64_t unreadCount(const std::vector<int>& types) const;

  // Every sent message still `sending` becomes `failed`; the changed copies.
  std::vector<IMMessage> failSending();

  // Every conversation that holds a message, the least recently active first.
  std::vector<Kept> kept() const;
  // Takes in the conversations of an earlier run, as kept() gave them: older than every
  // conversation held, each one's messages before the ones held. Every message gets the
  // next message id, in order; one still `sending` reads `failed`, as its tries ended
  // with that run. The least recently active past kConversationsKept go.
  void restore(std::vector<Kept> conversations);
  // Whether a message arriving now is one restore() took in: a received message with the
  // same conversation, sender, relay time stamp (not 0), kind and content. The relay hands
  // again what an earlier run took but had not acknowledged when it ended.
  bool wasRestored(const IMMessage& message) const;
  bool empty() const;

  void clearUnread(int conversationType, const std::string& targetId);
  // False when there was no such conversation.
  bool remove(int conversationType, const std::string& targetId);
  void clear();

 private:
  using Key = std::pair<int, std::string>;
  struct Conversation {
    std::vector<IMMessage> messages;
    int unread = 0;
    std::uint64_t activity = 0;  // larger: more recently active
  };

  // Lets the oldest messages past kMessagesKept go.
  void trim(Conversation& conversation);
  // Lets the least recently active conversations past kConversationsKept go.
  void trimConversations();
  void erase(std::map<Key, Conversation>::iterator conversation);

  std::map<Key, Conversation> conversations_;
  std::map<std::int64_t, Key> conversationOf_;
  // What wasRestored compares: type, target, sender, time stamp, kind, text, source.
  using Identity = std::tuple<int, std::string, std::string, std::int64_t, IMMessageKind, std::string, std::string>;
  static Identity identityOf(const IMMessage& message);
  std::set<Identity> restoredReceived_;
  std::int64_t nextMessageId_ = 1;
  std::uint64_t activity_ = 0;
};

}  // namespace platform
