#include "kits/IMConversationStore.h"

#include <algorithm>
#include <set>

namespace platform {

IMMessage IMConversationStore::add(IMMessage message, bool countUnread) {
  message.messageId = nextMessageId_++;
  Key key{message.conversationType, message.targetId};
  auto [held, isNew] = conversations_.try_emplace(key);
  Conversation& conversation = held->second;
  conversation.activity = ++activity_;
  if (countUnread && message.direction == IMMessageDirection::receive) ++conversation.unread;
  conversation.messages.push_back(message);
  conversationOf_[message.messageId] = std::move(key);
  trim(conversation);
  if (isNew) trimConversations();
  return message;
}

void IMConversationStore::trimConversations() {
  while (conversations_.size() > kConversationsKept) {
    erase(std::min_element(conversations_.begin(), conversations_.end(), [](const auto& a, const auto& b) {
      return a.second.activity < b.second.activity;
    }));
  }
}

void IMConversationStore::erase(std::map<Key, Conversation>::iterator conversation) {
  for (const IMMessage& message : conversation->second.messages) conversationOf_.erase(message.messageId);
  conversations_.erase(conversation);
}

void IMConversationStore::trim(Conversation& conversation) {
  auto& messages = conversation.messages;
  if (messages.size() <= kMessagesKept) return;
  const auto past = messages.end() - static_cast<std::ptrdiff_t>(kMessagesKept);
  for (auto gone = messages.begin(); gone != past; ++gone) conversationOf_.erase(gone->messageId);
  messages.erase(messages.begin(), past);
}

std::optional<IMMessage> IMConversationStore::setStatus(std::int64_t messageId, IMSentStatus status) {
  auto owner = conversationOf_.find(messageId);
  if (owner == conversationOf_.end()) return std::nullopt;
  auto conversation = conversations_.find(owner->second);
  if (conversation == conversations_.end()) return std::nullopt;
  auto& messages = conversation->second.messages;
  auto message = std::find_if(messages.begin(), messages.end(),
                              [messageId](const IMMessage& m) { return m.messageId == messageId; });
  if (message == messages.end()) return std::nullopt;
  message->status = status;
  return *message;
}

std::vector<IMConversationRecord> IMConversationStore::conversations(const std::vector<int>& types) const {
  const std::set<int> wanted(types.begin(), types.end());
  std::vector<std::pair<std::uint64_t, IMConversationRecord>> found;
  for (const auto& [key, conversation] : conversations_) {
    if (!wanted.contains(key.first) || conversation.messages.empty()) continue;
    found.push_back({conversation.activity,
                     IMConversationRecord{key.first, key.second, conversation.messages.back(), conversation.unread}});
  }
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<IMConversationRecord> list;
  list.reserve(found.size());
  for (auto& entry : found) list.push_back(std::move(entry.second));
  return list;
}

std::vector<IMMessage> IMConversationStore::messages(int conversationType, const std::string& targetId) const {
  auto found = conversations_.find({conversationType, targetId});
  return found == conversations_.end() ? std::vector<IMMessage>{} : found->second.messages;
}

std::int64_t IMConversationStore::unreadCount(const std::vector<int>& types) const {
  const std::set<int> wanted(types.begin(), types.end());
  std::int64_t total = 0;
  for (const auto& [key, conversation] : conversations_) {
    if (wanted.contains(key.first)) total += conversation.unread;
  }
  return total;
}

std::vector<IMMessage> IMConversationStore::failSending() {
  std::vector<IMMessage> changed;
  for (auto& [key, conversation] : conversations_) {
    for (IMMessage& message : conversation.messages) {
      if (message.status != IMSentStatus::sending) continue;
      message.status = IMSentStatus::failed;
      changed.push_back(message);
    }
  }
  return changed;
}

std::vector<IMConversationStore::Kept> IMConversationStore::kept() const {
  std::vector<std::pair<std::uint64_t, Kept>> found;
  for (const auto& [key, conversation] : conversations_) {
    if (conversation.messages.empty()) continue;
    found.push_back({conversation.activity, Kept{key.first, key.second, conversation.messages, conversation.unread}});
  }
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Kept> list;
  list.reserve(found.size());
  for (auto& entry : found) list.push_back(std::move(entry.second));
  return list;
}

void IMConversationStore::restore(std::vector<Kept> conversations) {
  // The restored ones take the lowest activities, below every conversation held.
  const auto earlier = static_cast<std::uint64_t>(conversations.size());
  for (auto& [key, conversation] : conversations_) conversation.activity += earlier;
  activity_ += earlier;
  std::uint64_t activity = 0;
  for (Kept& kept : conversations) {
    Key key{kept.conversationType, kept.targetId};
    for (IMMessage& message : kept.messages) {
      message.conversationType = key.first;
      message.targetId = key.second;
      message.messageId = nextMessageId_++;
      if (message.status == IMSentStatus::sending) message.status = IMSentStatus::failed;
      if (message.direction == IMMessageDirection::receive && message.sentTime != 0) {
        restoredReceived_.insert(identityOf(message));
      }
      conversationOf_[message.messageId] = key;
    }
    auto [held, isNew] = conversations_.try_emplace(key);
    Conversation& conversation = held->second;
    if (isNew) conversation.activity = ++activity;
    conversation.unread += kept.unread;
    conversation.messages.insert(conversation.messages.begin(), std::make_move_iterator(kept.messages.begin()),
                                 std::make_move_iterator(kept.messages.end()));
    trim(conversation);
  }
  trimConversations();
}

IMConversationStore::Identity IMConversationStore::identityOf(const IMMessage& message) {
  return {message.conversationType, message.targetId, message.senderUserId, message.sentTime,
          message.kind,             message.text,     message.sourceUserId};
}

bool IMConversationStore::wasRestored(const IMMessage& message) const {
  return message.sentTime != 0 && restoredReceived_.contains(identityOf(message));
}

bool IMConversationStore::empty() const { return conversations_.empty(); }

void IMConversationStore::clearUnread(int conversationType, const std::string& targetId) {
  auto found = conversations_.find({conversationType, targetId});
  if (found != conversations_.end()) found->second.unread = 0;
}

bool IMConversationStore::remove(int conversationType, const std::string& targetId) {
  auto found = conversations_.find({conversationType, targetId});
  if (found == conversations_.end()) return false;
  erase(found);
  return true;
}

void IMConversationStore::clear() {
  conversations_.clear();
  conversationOf_.clear();
  restoredReceived_.clear();
}

}  // namespace platform
