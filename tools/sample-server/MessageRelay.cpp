#include "MessageRelay.h"

#include <algorithm>
#include <utility>

#include "SampleChats.h"

namespace sampleserver {
namespace {

std::int64_t millisSince1970() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

MessageRelay::MessageRelay(const SampleData& data, std::chrono::milliseconds replyDelay) : replyDelay_(replyDelay) {
  for (const Json& user : data.users) {
    const std::string token = textOf(user, "token");
    const std::string id = textOf(user, "roleType") == "2" ? textOf(user, "teacher_id") : textOf(user, "directer_id");
    if (token.empty() || id.empty()) continue;
    users_[token] = id;
    accounts_.insert(id);
  }
  for (const Json& parent : data.parents) parents_.insert(textOf(parent, "parent_id"));
  std::lock_guard lock(mutex_);
  for (const SampleChat& chat : kWaitingChats) {
    if (accounts_.contains(chat.to)) deliverLocked(chat.to, textMessage(chat.from, chat.text));
  }
}

std::optional<std::string> MessageRelay::userOf(const std::string& token) const {
  auto found = users_.find(token);
  if (found == users_.end()) return std::nullopt;
  return found->second;
}

Json MessageRelay::textMessage(const std::string& from, const std::string& text) {
  return Json{{"type", 1},   {"target", from}, {"sender", from}, {"kind", "text"},
              {"text", text}, {"source", ""},   {"sentTime", millisSince1970()}};
}

void MessageRelay::deliverLocked(const std::string& user, Json message) {
  Inbox& inbox = inboxes_[user];
  inbox.messages.push_back({++inbox.lastSeq, std::move(message)});
}

std::string MessageRelay::replyOf(const std::string& parentId) {
  std::size_t& given = answered_[parentId];
  return kParentReplies[given++ % kParentReplies.size()];
}

bool MessageRelay::send(const std::string& sender, int type, const std::string& target, const std::string& text) {
  if (type != 1 || text.empty() || target.empty() || target == sender) return false;
  const bool toAccount = accounts_.contains(target);
  const bool toParent = parents_.contains(target);
  if (!toAccount && !toParent) return false;
  {
    std::lock_guard lock(mutex_);
    if (toAccount) deliverLocked(target, textMessage(sender, text));
    if (toParent) due_.push_back({Clock::now() + replyDelay_, sender, textMessage(target, replyOf(target))});
  }
  changed_.notify_all();
  return true;
}

std::optional<MessageRelay::Clock::time_point> MessageRelay::releaseDueLocked(Clock::time_point now) {
  std::optional<Clock::time_point> next;
  std::vector<Due> later;
  for (Due& answer : due_) {
    if (answer.at <= now) {
      answer.message["sentTime"] = millisSince1970();
      deliverLocked(answer.user, std::move(answer.message));
    } else {
      next = next ? std::min(*next, answer.at) : answer.at;
      later.push_back(std::move(answer));
    }
  }
  due_ = std::move(later);
  return next;
}

Json MessageRelay::poll(const std::string& user, std::int64_t after, std::chrono::milliseconds wait) {
  const Clock::time_point deadline = Clock::now() + std::min<std::chrono::milliseconds>(wait, kMaxWait);
  std::unique_lock lock(mutex_);
  Inbox& inbox = inboxes_[user];
  while (!inbox.messages.empty() && inbox.messages.front().seq <= after) inbox.messages.pop_front();
  for (;;) {
    const std::optional<Clock::time_point> next = releaseDueLocked(Clock::now());
    const bool waiting = std::any_of(inbox.messages.begin(), inbox.messages.end(),
                                     [after](const Waiting& m) { return m.seq > after; });
    if (waiting || closed_ || Clock::now() >= deadline) break;
    changed_.wait_until(lock, next ? std::min(*next, deadline) : deadline);
  }
  Json messages = Json::array();
  for (const Waiting& waiting : inbox.messages) {
    if (waiting.seq <= after) continue;
    Json item = waiting.message;
    item["seq"] = waiting.seq;
    messages.push_back(std::move(item));
  }
  return Json{{"messages", std::move(messages)}};
}

void MessageRelay::close() {
  {
    std::lock_guard lock(mutex_);
    closed_ = true;
  }
  changed_.notify_all();
}

}  // namespace sampleserver
