/*
 * Holds a test's scripted replies per path, value-keyed overrides and a fallback, together with
 * every request recorded, all under one mutex. Both servers pass each request to answer(), which
 * picks its reply and appends it to the record. One condition variable wakes waiters on a new
 * request, on a release or cut of held replies, and on stop. The release and cut flags stay set
 * once set, and the subclass hooks run after the lock is released.
 */
#include "testing/ServerScript.h"

#include <strings.h>

#include <algorithm>

namespace platform {
namespace {

// A linear scan with an exact, case-sensitive key. The first field of that name wins.
std::optional<std::string> firstValue(const FormFields& fields, const std::string& name) {
  for (const auto& [key, value] : fields) {
    if (key == name) return value;
  }
  return std::nullopt;
}

}  // namespace

// Names are compared for length first, then without case, so "content-type" finds "Content-Type".
std::optional<std::string> RecordedRequest::header(const std::string& name) const {
  for (const auto& [key, value] : headers) {
    if (key.size() == name.size() && strcasecmp(key.c_str(), name.c_str()) == 0) return value;
  }
  return std::nullopt;
}

std::optional<std::string> RecordedRequest::queryValue(const std::string& name) const {
  return firstValue(query, name);
}

std::optional<std::string> RecordedRequest::formValue(const std::string& name) const {
  return firstValue(form, name);
}

// The factories fill fields in declaration order: status, body, contentType, delay,
// dropConnection, headers, chunked, holdAfter.
ScriptedReply ScriptedReply::json(std::string text, std::string contentType) {
  return ScriptedReply{200, std::move(text), std::move(contentType), {}, false, {}, false, std::nullopt};
}

ScriptedReply ScriptedReply::text(std::string body, std::optional<std::string> contentType) {
  return ScriptedReply{200, std::move(body), std::move(contentType), {}, false, {}, false, std::nullopt};
}

ScriptedReply ScriptedReply::error(int status, std::string body) {
  return ScriptedReply{status, std::move(body), "text/html", {}, false, {}, false, std::nullopt};
}

ScriptedReply ScriptedReply::empty(std::optional<std::string> contentType) {
  return ScriptedReply{200, "", std::move(contentType), {}, false, {}, false, std::nullopt};
}

// dropConnection is set, with no body and no type.
ScriptedReply ScriptedReply::dropped() { return ScriptedReply{200, "", std::nullopt, {}, true, {}, false, std::nullopt}; }

ScriptedReply ScriptedReply::redirect(int status, std::string location) {
  ScriptedReply reply{status, "", std::nullopt, {}, false, {}, false, std::nullopt};
  reply.headers.emplace_back("Location", std::move(location));
  return reply;
}

// The modifiers return changed copies, so one base reply can be reused with different delays or
// holds.
ScriptedReply ScriptedReply::after(std::chrono::milliseconds wait) const {
  ScriptedReply delayed = *this;
  delayed.delay = wait;
  return delayed;
}

ScriptedReply ScriptedReply::inChunks() const {
  ScriptedReply chunked = *this;
  chunked.chunked = true;
  return chunked;
}

ScriptedReply ScriptedReply::heldAfter(std::size_t bytes) const {
  ScriptedReply held = *this;
  held.holdAfter = bytes;
  return held;
}

// Until setDefaultReply, the fallback is 404 with an empty body and no Content-Type, overriding
// the application/json default.
ServerScript::ServerScript() {
  fallback_.status = 404;
  fallback_.contentType.reset();
}

// Value-keyed replies are tried first, in insertion order. The key is looked up in the query
// whenever the target had a '?', so a form field is consulted only for a request without one. A
// missing field never equals a value. In the path's queue, the front is popped only while more
// than one reply remains, so the queue [A, B] answers A, B, B, B. An empty queue falls back.
ScriptedReply ServerScript::nextReply(const RecordedRequest& request) {
  const std::string& path = request.path;
  for (const auto& scripted : byValue_) {
    if (scripted.path != path) continue;
    const auto value = request.hasQuery ? request.queryValue(scripted.key) : request.formValue(scripted.key);
    if (value == scripted.value) return scripted.reply;
  }
  auto it = scripts_.find(path);
  if (it == scripts_.end() || it->second.empty()) return fallback_;
  ScriptedReply next = it->second.front();
  if (it->second.size() > 1) it->second.pop_front();
  return next;
}

// The reply is chosen before the request is recorded. The notify then wakes waitForRequests and
// waitForRequestsTo.
ScriptedReply ServerScript::answer(RecordedRequest request) {
  std::lock_guard lock(mutex_);
  ScriptedReply reply = nextReply(request);
  requests_.push_back(std::move(request));
  changed_.notify_all();
  return reply;
}

bool ServerScript::heldRepliesReleased() const {
  std::lock_guard lock(mutex_);
  return released_;
}

bool ServerScript::heldRepliesCut() const {
  std::lock_guard lock(mutex_);
  return cut_;
}

// Both flags can be set, in which case cut wins and this returns false, as it does on stop.
bool ServerScript::waitForRelease() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return released_ || cut_ || stopping_; });
  return !cut_ && !stopping_;
}

void ServerScript::waitOut(std::chrono::milliseconds delay) {
  std::unique_lock lock(mutex_);
  changed_.wait_for(lock, delay, [this] { return stopping_; });
}

void ServerScript::stopWaiting() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
}

void ServerScript::reply(const std::string& path, ScriptedReply reply) { replies(path, {std::move(reply)}); }

// An empty queue replaces earlier scripts for the path, so its requests get the fallback.
void ServerScript::replies(const std::string& path, std::vector<ScriptedReply> queue) {
  std::lock_guard lock(mutex_);
  scripts_[path] = std::deque<ScriptedReply>(queue.begin(), queue.end());
}

// An entry for the same path, key and value is replaced and moved to the end. Entries for other
// values keep their earlier place in the search.
void ServerScript::replyWhen(const std::string& path, const std::string& key, const std::string& value,
                             ScriptedReply reply) {
  std::lock_guard lock(mutex_);
  std::erase_if(byValue_, [&](const ByValue& scripted) {
    return scripted.path == path && scripted.key == key && scripted.value == value;
  });
  byValue_.push_back({path, key, value, std::move(reply)});
}

// The flag is set before the hook runs, so a transfer reaching its hold during the hook already
// sees it as released.
void ServerScript::releaseHeldReplies() {
  {
    std::lock_guard lock(mutex_);
    released_ = true;
  }
  changed_.notify_all();
  heldRepliesWereReleased();
}

void ServerScript::cutHeldReplies() {
  {
    std::lock_guard lock(mutex_);
    cut_ = true;
  }
  changed_.notify_all();
  heldRepliesWereCut();
}

void ServerScript::setDefaultReply(ScriptedReply reply) {
  std::lock_guard lock(mutex_);
  fallback_ = std::move(reply);
}

// Returns a copy taken under the lock.
std::vector<RecordedRequest> ServerScript::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

std::vector<RecordedRequest> ServerScript::requestsTo(const std::string& path) const {
  std::lock_guard lock(mutex_);
  std::vector<RecordedRequest> matching;
  for (const auto& request : requests_) {
    if (request.path == path) matching.push_back(request);
  }
  return matching;
}

std::size_t ServerScript::requestCount() const {
  std::lock_guard lock(mutex_);
  return requests_.size();
}

// Counts every request recorded so far, including earlier ones, and returns true at once if there
// are already enough.
bool ServerScript::waitForRequests(std::size_t count, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, timeout, [&] { return requests_.size() >= count; });
}

bool ServerScript::waitForRequestsTo(const std::string& path, std::size_t count,
                                     std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, timeout, [&] {
    return static_cast<std::size_t>(std::count_if(requests_.begin(), requests_.end(),
                                                  [&](const RecordedRequest& r) { return r.path == path; })) >= count;
  });
}

}  // namespace platform
