/*
 * Keeps chat users' names and faces in the local store and batches server lookups of unknown ids.
 * lookUp moves onto the main run loop, where ids wait in a queue without duplicates. sendNextBatch
 * sends up to kBatchSize of them while no other batch is in flight. Each answer stores the rows,
 * refreshes the kit's cache, frees the ids and starts the next batch.
 */
#include "app/ChatUsers.h"

#include <utility>

#include "core/NotificationCenter.h"
#include "core/RunLoop.h"
#include "model/RecordMapper.h"
#include "net/TRWeb.h"

ChatUsers::ChatUsers(model::Store& store) : store_(store) {}

std::optional<platform::IMUserInfo> ChatUsers::find(const std::string& userId) const {
  auto row = store_.findFirst<AllUserInfo>("WHERE user_id = ?", {userId});
  if (!row) return std::nullopt;
  // A missing name or face becomes an empty string; the portrait URL is portraitBase_ followed by
  // the stored face.
  return platform::IMUserInfo{row->user_id.value_or(""), row->user_name.value_or(""),
                              portraitBase_ + row->user_face.value_or("")};
}

void ChatUsers::keep(const std::vector<AllUserInfo>& rows) {
  for (AllUserInfo row : rows) {
    const std::string id = row.user_id.value_or("");
    // A row without an id cannot be matched, so it is skipped and never reaches the kit's cache.
    if (id.empty()) continue;
    if (auto stored = store_.findFirst<AllUserInfo>("WHERE user_id = ?", {id})) {
      stored->user_name = row.user_name;
      stored->user_face = row.user_face;
      store_.update(*stored);
    } else {
      store_.save(row);
    }
    platform::IMKit::shared().refreshUserInfoCache(
        {id, row.user_name.value_or(""), portraitBase_ + row.user_face.value_or("")}, id);
  }
}

void ChatUsers::keepListed(const std::string& id, const std::optional<std::string>& name,
                           const std::optional<std::string>& faceURL) {
  if (id.empty()) return;
  // This road matches on the ID column, not user_id, and writes the name and face_url fields.
  if (auto stored = store_.findFirst<AllUserInfo>("WHERE ID = ?", {id})) {
    stored->name = name;
    stored->face_url = faceURL;
    store_.update(*stored);
    return;
  }
  AllUserInfo row;
  row.ID = id;
  row.name = name;
  row.face_url = faceURL;
  store_.save(row);
}

void ChatUsers::lookUp(const std::string& userId) {
  // Ids already in the store are not asked for again.
  if (userId.empty() || find(userId)) return;
  if (platform::RunLoop::main().isLoopThread()) {
    enqueue(userId);
    return;
  }
  std::weak_ptr<ChatUsers> weak = weak_from_this();
  platform::RunLoop::main().post([weak, userId] {
    if (auto self = weak.lock()) self->enqueue(userId);
  });
}

void ChatUsers::enqueue(const std::string& userId) {
  // An id whose batch has not ended is not queued again; refresh skips this check.
  if (askedIds_.contains(userId)) return;
  addWaiting(userId);
  sendNextBatch();
}

void ChatUsers::refresh(const std::vector<std::string>& userIds) {
  for (const std::string& id : userIds) {
    if (!id.empty()) addWaiting(id);
  }
  sendNextBatch();
}

void ChatUsers::addWaiting(const std::string& userId) {
  // The set keeps the queue free of duplicates, while the deque keeps arrival order.
  if (waitingIds_.insert(userId).second) waiting_.push_back(userId);
}

void ChatUsers::sendNextBatch() {
  if (inFlight_ || waiting_.empty()) return;
  std::vector<std::string> asked;
  std::string ids;
  // Ids are joined with commas: if kBatchSize were 2 and a, b, c were waiting, ids would be "a,b"
  // and c would wait for the next batch.
  while (!waiting_.empty() && asked.size() < kBatchSize) {
    ids += (asked.empty() ? "" : ",") + waiting_.front();
    waitingIds_.erase(waiting_.front());
    askedIds_.insert(waiting_.front());
    asked.push_back(std::move(waiting_.front()));
    waiting_.pop_front();
  }
  inFlight_ = true;
  // Ends the batch once, when a callback runs or, for a request dropped unanswered
  // (an expired session, the end of the process), when the callbacks go.
  struct Batch {
    std::weak_ptr<ChatUsers> users;
    std::vector<std::string> asked;
    bool answered = false;
    // If the request is dropped and no callback ever runs, destroying the last copy frees the ids
    // and clears inFlight_, so later batches can still go out.
    ~Batch() {
      if (auto self = users.lock(); self && !answered) self->forget(asked);
    }
  };
  auto batch = std::make_shared<Batch>();
  batch->users = weak_from_this();
  batch->asked = std::move(asked);
  auto done = [batch](const std::vector<AllUserInfo>& rows, bool kept) {
    auto self = batch->users.lock();
    // answered ends the batch only once, even if more than one callback fires.
    if (!self || batch->answered) return;
    batch->answered = true;
    self->keep(rows);
    self->forget(batch->asked);
    self->sendNextBatch();
    // Only a successful reply posts the notification; a failure still frees the queue and moves
    // on.
    if (kept) platform::NotificationCenter::defaultCenter().post(kUsersKeptNotification, self.get());
  };
  TRWeb::share().sendURL(
      kUsersEndpoint, {{"user_id", ids}}, nullptr,
      [done](const platform::Json& root, const std::optional<std::string>&, std::int32_t) {
        done(model::mapRecords<AllUserInfo>(root), true);
      },
      [done](const platform::Json&, const std::optional<std::string>&, std::int32_t) { done({}, false); },
      [done] { done({}, false); });
}

void ChatUsers::forget(const std::vector<std::string>& asked) {
  for (const std::string& id : asked) askedIds_.erase(id);
  inFlight_ = false;
}
