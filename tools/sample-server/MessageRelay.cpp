/*
 * Relays text messages between sample accounts, and answers a message to a parent with a canned
 * reply after a delay. All state sits in state_ under mutex_: each user's inbox of numbered
 * messages, the sessions by token with how far each was handed and acknowledged, and answers
 * waiting for release. Clients open a session, send, and long-poll with the last seq they saw. A
 * message is forgotten once every live session of its user has acknowledged it. When keptIn_ is
 * set, each change is written to relay.json, and a kept file restores the state on construction.
 * Methods ending in Locked expect mutex_ to be held.
 */
#include "MessageRelay.h"

#include <algorithm>
#include <utility>

#include "SampleChats.h"
#include "SessionStore.h"
#include "core/AtomicFile.h"

namespace sampleserver {
namespace {

constexpr const char* kStateFile = "relay.json";

std::int64_t millisSince1970() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::size_t textBytesOf(const Json& message) { return message.value("text", std::string()).size(); }

}  // namespace

// Users with an empty id are skipped; parent ids can be sent to but cannot open sessions.
MessageRelay::MessageRelay(const SampleData& data, RelayLimits limits)
    : limits_(limits), keptIn_(data.keptIn), random_(seededGenerator()) {
  for (const Json& user : data.users) {
    const std::string id = userIdOf(user);
    if (!id.empty()) accounts_.insert(id);
  }
  for (const Json& parent : data.parents) parents_.insert(textOf(parent, "parent_id"));
  // The lock is taken even here because deliverLocked and keepLocked expect it.
  std::lock_guard lock(mutex_);
  std::optional<RelayState> kept;
  // A restored state replaces everything; the waiting sample chats are delivered only when nothing
  // was restored.
  if (keptIn_) kept = loadRelayState(*keptIn_ / kStateFile, RelayClock::now());
  if (kept) {
    state_ = std::move(*kept);
    return;
  }
  for (const SampleChat& chat : kWaitingChats) {
    if (accounts_.contains(chat.to)) deliverLocked(chat.to, textMessage(chat.from, chat.text));
  }
  keepLocked();
}

std::string MessageRelay::openSession(const std::string& userId) {
  std::lock_guard lock(mutex_);
  // An unknown user gets an empty string instead of a token.
  if (!accounts_.contains(userId)) return {};
  std::string token = randomToken();
  while (state_.sessions.contains(token)) token = randomToken();
  const RelayInbox& inbox = state_.inboxes[userId];
  // A new session starts with every message the account still holds.
  const std::int64_t start = inbox.messages.empty() ? inbox.lastSeq : inbox.messages.front().seq - 1;
  state_.sessions[token] = RelaySession{userId, start, start, RelayClock::now()};
  keepLocked();
  return token;
}

std::string MessageRelay::randomToken() { return randomHexId(random_); }

std::optional<std::string> MessageRelay::connect(const std::string& token, const std::string& resumed) {
  std::lock_guard lock(mutex_);
  // Idle sessions are ended first, so an expired token is not found.
  endIdleSessionsLocked(RelayClock::now());
  auto found = state_.sessions.find(token);
  if (found == state_.sessions.end()) return std::nullopt;
  RelaySession& session = found->second;
  session.lastSeen = RelayClock::now();
  // Resuming one's own token is ignored, and a previous session of another user is left untouched.
  auto previous = resumed == token ? state_.sessions.end() : state_.sessions.find(resumed);
  if (previous != state_.sessions.end() && previous->second.user == session.user) {
    // What the previous one was handed but never acknowledged may not have been shown:
    // it is handed again. Messages forgotten meanwhile cannot be.
    session.acked = std::max(session.acked, previous->second.acked);
    session.handed = session.acked;
    state_.sessions.erase(previous);
    // With the previous session gone, the messages that all remaining sessions have acknowledged
    // can be dropped.
    forgetAcknowledgedLocked(session.user);
    keepLocked();
  }
  return session.user;
}

bool MessageRelay::signOut(const std::string& token) {
  {
    std::lock_guard lock(mutex_);
    auto found = state_.sessions.find(token);
    if (found == state_.sessions.end()) return false;
    // The user is copied because erase destroys the session that holds it.
    const std::string user = found->second.user;
    state_.sessions.erase(found);
    forgetAcknowledgedLocked(user);
    keepLocked();
  }
  // The notify wakes waiting polls, so one on this token finds it gone and returns a token
  // refusal.
  changed_.notify_all();
  return true;
}

Json MessageRelay::textMessage(const std::string& from, const std::string& text) {
  return Json{{"type", 1},   {"target", from}, {"sender", from}, {"kind", "text"},
              {"text", text}, {"source", ""},   {"sentTime", millisSince1970()}};
}

// Answers already queued for the user count too, so a delayed reply cannot overfill the inbox when
// it is released. The message count must stay below inboxMessages, while the bytes may reach
// inboxBytes exactly.
bool MessageRelay::hasRoomLocked(const std::string& user, std::size_t textBytes) const {
  std::size_t messages = 0;
  std::size_t bytes = textBytes;
  if (auto inbox = state_.inboxes.find(user); inbox != state_.inboxes.end()) {
    messages = inbox->second.messages.size();
    bytes += inbox->second.textBytes;
  }
  for (const RelayAnswer& answer : state_.answers) {
    if (answer.user != user) continue;
    ++messages;
    bytes += textBytesOf(answer.message);
  }
  return messages < limits_.inboxMessages && bytes <= limits_.inboxBytes;
}

bool MessageRelay::makeRoomLocked(const std::string& user, std::size_t textBytes, RelayClock::time_point now) {
  if (hasRoomLocked(user, textBytes)) return true;
  // A full inbox gets one release from quiet sessions before the send is refused.
  return releaseFromQuietLocked(user, now) && hasRoomLocked(user, textBytes);
}

// Read is the lowest acknowledgement among the user's sessions seen within holdIdle. Quieter
// sessions are moved up to it and the messages up to it are dropped. The result is false when no
// session is recent or no held message is at or below read.
bool MessageRelay::releaseFromQuietLocked(const std::string& user, RelayClock::time_point now) {
  std::optional<std::int64_t> read;
  for (const auto& [token, session] : state_.sessions) {
    if (session.user != user || now - session.lastSeen > limits_.holdIdle) continue;
    read = read ? std::min(*read, session.acked) : session.acked;
  }
  RelayInbox& inbox = state_.inboxes[user];
  if (!read || inbox.messages.empty() || inbox.messages.front().seq > *read) return false;
  for (auto& [token, session] : state_.sessions) {
    if (session.user != user || session.acked >= *read) continue;
    session.acked = *read;
    // Handed is raised too, so it never falls below acked.
    session.handed = std::max(session.handed, *read);
  }
  forgetUpToLocked(inbox, *read);
  keepLocked();
  return true;
}

void MessageRelay::forgetUpToLocked(RelayInbox& inbox, std::int64_t seq) {
  while (!inbox.messages.empty() && inbox.messages.front().seq <= seq) {
    // textBytes stays equal to the text sizes of the held messages, here and in deliverLocked.
    inbox.textBytes -= textBytesOf(inbox.messages.front().message);
    inbox.messages.pop_front();
  }
}

void MessageRelay::deliverLocked(const std::string& user, Json message) {
  RelayInbox& inbox = state_.inboxes[user];
  inbox.textBytes += textBytesOf(message);
  // lastSeq only rises here, so seqs keep increasing even after messages are forgotten.
  inbox.messages.push_back({++inbox.lastSeq, std::move(message)});
}

std::string MessageRelay::replyOf(const std::string& parentId) {
  // Each parent cycles through kParentReplies in order; answered_ is not written to the file, so a
  // new relay starts each cycle over.
  std::size_t& given = answered_[parentId];
  return kParentReplies[given++ % kParentReplies.size()];
}

void MessageRelay::rememberSendLocked(const std::string& user, const std::string& clientId, std::int64_t sentTime) {
  if (clientId.empty()) return;
  auto& sent = state_.inboxes[user].sent;
  // Only the last rememberedSends ids are kept, so a retry older than that is sent again.
  sent.emplace_back(clientId, sentTime);
  while (sent.size() > limits_.rememberedSends) sent.pop_front();
}

MessageRelay::SendAnswer MessageRelay::send(const std::string& token, int type, const std::string& target,
                                            const std::string& text, const std::string& clientId) {
  std::lock_guard lock(mutex_);
  const RelayClock::time_point now = RelayClock::now();
  endIdleSessionsLocked(now);
  auto session = state_.sessions.find(token);
  if (session == state_.sessions.end()) return {Refusal::token, 0};
  session->second.lastSeen = now;
  const std::string sender = session->second.user;
  if (!clientId.empty()) {
    // A clientId this user already sent returns its first sentTime without sending again, and this
    // happens before any validation.
    for (const auto& [id, sentTime] : state_.inboxes[sender].sent) {
      if (id == clientId) return {std::nullopt, sentTime};
    }
  }
  const bool toAccount = accounts_.contains(target);
  const bool toParent = parents_.contains(target);
  // The send is refused for any type but 1, empty or overlong text, a message to oneself, or an
  // unknown target.
  if (type != 1 || text.empty() || text.size() > limits_.textBytes || target == sender || (!toAccount && !toParent)) {
    return {Refusal::message, 0};
  }
  // Only an account target needs room in its inbox. A parent's reply needs room in the sender's
  // inbox; without it the reply is skipped, but the send still succeeds.
  if (toAccount && !makeRoomLocked(target, text.size(), now)) return {Refusal::inboxFull, 0};
  Json message = textMessage(sender, text);
  // The sentTime is read before the message is moved, both to answer with and to remember against
  // clientId.
  const std::int64_t sentTime = message.at("sentTime").get<std::int64_t>();
  if (toAccount) deliverLocked(target, std::move(message));
  if (toParent) {
    const std::string answer = replyOf(target);
    if (makeRoomLocked(sender, answer.size(), now)) {
      // The reply is queued for the sender after replyDelay, and a later poll releases it through
      // releaseDueLocked.
      state_.answers.push_back({now + limits_.replyDelay, sender, textMessage(target, answer)});
    }
  }
  rememberSendLocked(sender, clientId, sentTime);
  keepLocked();
  changed_.notify_all();
  return {std::nullopt, sentTime};
}

std::optional<RelayClock::time_point> MessageRelay::releaseDueLocked(RelayClock::time_point now) {
  std::optional<RelayClock::time_point> next;
  std::vector<RelayAnswer> later;
  bool released = false;
  for (RelayAnswer& answer : state_.answers) {
    if (answer.at <= now) {
      // sentTime is reset at release, so a reply shows when it arrived, not when it was queued.
      answer.message["sentTime"] = millisSince1970();
      deliverLocked(answer.user, std::move(answer.message));
      released = true;
    } else {
      next = next ? std::min(*next, answer.at) : answer.at;
      later.push_back(std::move(answer));
    }
  }
  // Due answers are delivered and the rest kept; next is the earliest remaining time, for a poll
  // to wake at.
  state_.answers = std::move(later);
  if (released) keepLocked();
  return next;
}

void MessageRelay::endIdleSessionsLocked(RelayClock::time_point now) {
  std::set<std::string> users;
  for (auto it = state_.sessions.begin(); it != state_.sessions.end();) {
    // A session ends once its lastSeen is older than sessionIdle, and each affected user then
    // drops what its remaining sessions have acknowledged.
    if (now - it->second.lastSeen > limits_.sessionIdle) {
      users.insert(it->second.user);
      it = state_.sessions.erase(it);
    } else {
      ++it;
    }
  }
  for (const std::string& user : users) forgetAcknowledgedLocked(user);
  if (!users.empty()) keepLocked();
}

void MessageRelay::forgetAcknowledgedLocked(const std::string& user) {
  std::optional<std::int64_t> acked;
  for (const auto& [token, session] : state_.sessions) {
    // This is the lowest acknowledgement among the user's sessions; with no session left nothing
    // is forgotten, and the messages wait for the next session.
    if (session.user == user) acked = acked ? std::min(*acked, session.acked) : session.acked;
  }
  if (acked) forgetUpToLocked(state_.inboxes[user], *acked);
}

MessageRelay::PollAnswer MessageRelay::poll(const std::string& token, std::int64_t after,
                                            std::chrono::milliseconds wait) {
  // The wait is capped at maxWait and counted from the call, before the lock is taken.
  const RelayClock::time_point deadline = RelayClock::now() + std::min<std::chrono::milliseconds>(wait, limits_.maxWait);
  std::unique_lock lock(mutex_);
  endIdleSessionsLocked(RelayClock::now());
  auto found = state_.sessions.find(token);
  if (found == state_.sessions.end()) return {Refusal::token, {}};
  RelaySession* session = &found->second;
  const std::string user = session->user;
  session->lastSeen = RelayClock::now();
  // The session acknowledges at most what it was handed.
  const std::int64_t acked = std::max(session->acked, std::min(after, session->handed));
  if (acked != session->acked) {
    session->acked = acked;
    forgetAcknowledgedLocked(user);
    keepLocked();
  }
  // News means a held message past acked; releaseDueLocked runs each turn, so due replies count as
  // news.
  auto hasNews = [&] {
    const RelayInbox& inbox = state_.inboxes[user];
    return !inbox.messages.empty() && inbox.messages.back().seq > acked;
  };
  bool holding = false;
  for (;;) {
    const std::optional<RelayClock::time_point> next = releaseDueLocked(RelayClock::now());
    if (hasNews() || closed_ || RelayClock::now() >= deadline) break;
    if (!holding) {
      // Only a poll that must wait counts against waitingPolls, so one with news at once is never
      // refused as busy.
      if (waitingPolls_ >= limits_.waitingPolls) return {Refusal::busy, {}};
      holding = true;
      ++waitingPolls_;
    }
    // The wait ends at the deadline or when the next reply is due, whichever comes first, or on a
    // notify from send, signOut or close.
    changed_.wait_until(lock, next ? std::min(*next, deadline) : deadline);
    // The session may have been erased while the lock was released, so it is looked up again and
    // the pointer refreshed.
    found = state_.sessions.find(token);
    if (found == state_.sessions.end()) {
      --waitingPolls_;
      return {Refusal::token, {}};
    }
    session = &found->second;
  }
  if (holding) --waitingPolls_;
  session->lastSeen = RelayClock::now();
  Json messages = Json::array();
  std::size_t bytes = 0;
  std::int64_t handed = session->handed;
  for (const RelayMessage& waiting : state_.inboxes[user].messages) {
    if (waiting.seq <= acked) continue;
    const std::size_t size = textBytesOf(waiting.message);
    // A batch stops at batchMessages. The byte limit is skipped for the first message, so a single
    // message larger than batchBytes is still sent.
    if (messages.size() >= limits_.batchMessages || (!messages.empty() && bytes + size > limits_.batchBytes)) break;
    Json item = waiting.message;
    item["seq"] = waiting.seq;
    messages.push_back(std::move(item));
    bytes += size;
    // Handed marks the highest seq sent, which caps what a later after may acknowledge.
    handed = std::max(handed, waiting.seq);
  }
  if (handed != session->handed) {
    session->handed = handed;
    keepLocked();
  }
  // Acked is returned so the client learns how far its acknowledgement was counted.
  return {std::nullopt, Json{{"acked", acked}, {"messages", std::move(messages)}}};
}

void MessageRelay::close() {
  {
    std::lock_guard lock(mutex_);
    closed_ = true;
  }
  // Every poll wakes, and closed_ makes each one return what it has.
  changed_.notify_all();
}

void MessageRelay::keepLocked() {
  // Without keptIn_ nothing is written, and a failed write is ignored.
  if (!keptIn_) return;
  // One that cannot be written now is written with the next change.
  (void)platform::writeFileAtomically(*keptIn_ / kStateFile, relayStateJson(state_).dump());
}

}  // namespace sampleserver
