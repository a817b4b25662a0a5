/*
 * Talks to the message relay over HTTP on two threads that share mutex_, the wake_ condition and
 * the stopping_ flag. connect starts a run thread, which posts the token (naming a kept earlier
 * session to resume), answers once, then long-polls for batches after a sequence cursor, and a
 * sender thread, which posts queued sends one at a time with retry pauses. Status, connected and
 * message events fire on the run thread. stop sets stopping_, cancels every transfer and joins
 * both threads. signOut then revokes the signed-in token from a thread of its own.
 */
#include "kits/IMRelayClient.h"

#include <cstdio>
#include <fstream>
#include <limits>
#include <random>
#include <utility>

#include "core/AtomicFile.h"
#include "core/Json.h"
#include "core/JsonLimits.h"
#include "core/PercentEscape.h"

namespace platform {
namespace {

std::string formField(const std::string& key, const std::string& value) {
  return escapeQueryComponent(key, QueryPart::key) + "=" + escapeQueryComponent(value);
}

// Fields are joined in the given order, so {{"a","1"},{"b","2"}} becomes "a=1&b=2".
std::string formBody(const std::vector<std::pair<std::string, std::string>>& fields) {
  std::string body;
  for (const auto& [key, value] : fields) {
    if (!body.empty()) body += "&";
    body += formField(key, value);
  }
  return body;
}

// A reply body that passes the limits every server reply passes and reads as a JSON object.
std::optional<Json> jsonObject(const std::string& body) {
  // The size and nesting limits are checked before parsing, and parsing without exceptions turns
  // malformed text into a discarded value instead of a throw.
  if (body.size() > kMaxJsonReplyBytes || jsonNestsDeeperThan(body)) return std::nullopt;
  Json json = Json::parse(body, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return std::nullopt;
  return json;
}

// A string comes back as is and an integer as its digits (42 gives "42"); a missing key, a
// fraction, a bool or null gives "".
std::string textOf(const Json& item, const char* key) {
  auto found = item.find(key);
  if (found == item.end()) return {};
  if (found->is_string()) return found->get<std::string>();
  if (found->is_number_integer()) return found->dump();
  return {};
}

// A whole number that fits in 64 bits with a sign; none for anything else.
std::optional<std::int64_t> wholeNumberOf(const Json& item, const char* key) {
  auto found = item.find(key);
  if (found == item.end() || !found->is_number_integer()) return std::nullopt;
  // An unsigned value past the signed maximum, such as 9223372036854775808, is refused rather than
  // wrapped to a negative number.
  if (found->is_number_unsigned() &&
      found->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
    return std::nullopt;
  }
  return found->get<std::int64_t>();
}

// A missing or non-integer field reads as 0.
std::int64_t numberOf(const Json& item, const char* key) { return wholeNumberOf(item, key).value_or(0); }

bool isOk(const HttpReply& reply) { return reply.received && reply.status == 200; }
bool isRefused(const HttpReply& reply) { return reply.received && reply.status == 401; }
// A send worth trying again: nothing came back, or the relay failed on its side
// without saying the target cannot take it.
bool isWorthRetrying(const HttpReply& reply) {
  // 503 is retried and 507 is not; any 4xx, 401 and 404 included, is not retried either.
  return !reply.received || (reply.status >= 500 && reply.status != 507);
}

// Two 32-bit draws printed as 16 hex digits, plus the terminating null in 17 chars; this prefixes
// every clientId, so two clients' ids differ even when their counters match.
std::string randomPrefix() {
  std::random_device device;
  char text[17];
  std::snprintf(text, sizeof text, "%08x%08x", device(), device());
  return text;
}

}  // namespace

std::optional<IMRelayBatch> readRelayBatch(const std::string& body, std::int64_t after) {
  auto json = jsonObject(body);
  if (!json) return std::nullopt;
  auto list = json->find("messages");
  if (list == json->end() || !list->is_array()) return std::nullopt;
  // Without "acked" the floor stays at the poll's cursor. A negative or non-integer "acked"
  // rejects the whole reply.
  std::int64_t acked = after;
  if (json->contains("acked")) {
    const std::optional<std::int64_t> held = wholeNumberOf(*json, "acked");
    if (!held || *held < 0) return std::nullopt;
    acked = *held;
  }
  IMRelayBatch batch;
  batch.lastSeq = acked;
  for (const Json& item : *list) {
    // An item without a sender is skipped and does not move lastSeq.
    if (!item.is_object() || textOf(item, "sender").empty()) continue;
    const std::optional<std::int64_t> seq = wholeNumberOf(item, "seq");
    // Only rising seqs are taken. With after=5 and seqs 4, 6, 6, 7, the batch holds 6 and 7 and
    // lastSeq is 7.
    if (!seq || *seq <= batch.lastSeq) continue;
    IMMessage message;
    message.conversationType = static_cast<int>(numberOf(item, "type"));
    message.targetId = textOf(item, "target");
    message.senderUserId = textOf(item, "sender");
    message.text = textOf(item, "text");
    // Any other kind, missing ones included, stays a text message.
    if (textOf(item, "kind") == "contact") {
      message.kind = IMMessageKind::contactNotification;
      message.sourceUserId = textOf(item, "source");
    }
    message.sentTime = numberOf(item, "sentTime");
    batch.messages.push_back(std::move(message));
    batch.lastSeq = *seq;
  }
  return batch;
}

IMRelayClient::IMRelayClient(std::string relayURL, Events events, Options options)
    : relayURL_(std::move(relayURL)),
      events_(std::move(events)),
      options_(std::move(options)),
      clientIdPrefix_(randomPrefix()) {}

IMRelayClient::~IMRelayClient() { stop(); }

void IMRelayClient::connect(std::string token, std::function<void(ConnectAnswer)> answer) {
  // Joining the earlier threads first means one run thread and one sender thread at most exist at
  // a time.
  stop();
  {
    std::lock_guard lock(mutex_);
    stopping_ = false;
    token_ = token;
    signedInToken_ = token;
  }
  // Both threads get the token by value and keep using it after token_ is cleared.
  sender_ = std::thread([this, token] { sendInTurn(token); });
  thread_ = std::thread([this, token = std::move(token), answer = std::move(answer)]() mutable {
    run(std::move(token), std::move(answer));
  });
}

void IMRelayClient::stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    // With token_ empty, a send() arriving after this fails at once.
    token_.clear();
  }
  wake_.notify_all();
  transfers_.cancelAll();
  joinThreads();
  std::lock_guard lock(mutex_);
  // The dropped sends' done callbacks are never called here.
  sends_.clear();
}

void IMRelayClient::joinThreads() {
  if (sender_.joinable()) sender_.join();
  if (thread_.joinable()) thread_.join();
}

// Does nothing more when no token is signed in, and then stopping_ stays set.
void IMRelayClient::signOut() {
  stop();
  {
    std::lock_guard lock(mutex_);
    if (signedInToken_.empty()) return;
    // The session file is emptied only while it still names this token, so a relaunch will not
    // resume a revoked session.
    if (keptToken() == signedInToken_) keepToken("");
    // The token is queued rather than revoked here. One whose revoke is cut short stays at the
    // front for the next run.
    revocations_.push_back(std::move(signedInToken_));
    signedInToken_.clear();
    stopping_ = false;
  }
  // run with an empty token only works through the revocations and returns.
  thread_ = std::thread([this] { run({}, nullptr); });
}

void IMRelayClient::send(const IMMessage& message, std::function<void(bool, std::int64_t)> done) {
  {
    std::lock_guard lock(mutex_);
    if (!token_.empty()) {
      // Each id is the prefix, a dash and a rising count: the third send gives "<prefix>-3".
      sends_.push_back({message, clientIdPrefix_ + "-" + std::to_string(++sendsMade_), std::move(done)});
      wake_.notify_all();
      return;
    }
  }
  // Without a connection, done runs on the caller's thread, outside the lock.
  done(false, 0);
}

HttpRequest IMRelayClient::request(const std::string& path, const std::string& token) const {
  HttpRequest request;
  request.url = relayURL_ + path;
  request.headers = {{"Authorization", "Bearer " + token}};
  request.timeout = kExchangeTimeout;
  request.maxReplyBytes = kMaxJsonReplyBytes;
  return request;
}

std::optional<HttpReply> IMRelayClient::exchange(HttpRequest request) {
  auto slot = std::make_shared<std::optional<HttpReply>>();
  // Decided and started under the lock stop() marks the end with: a transfer either
  // starts before stop() cancels them all, or not at all. The completion waits for the
  // lock on the transport's thread, which never runs it inside start().
  std::unique_lock lock(mutex_);
  if (stopping_) return std::nullopt;
  transfers_.start(std::move(request), [this, slot](HttpReply reply) {
    {
      std::lock_guard lock(mutex_);
      *slot = std::move(reply);
    }
    wake_.notify_all();
  });
  // Waking on stopping_ lets stop() end a standing poll or a send in flight without waiting for
  // its reply.
  wake_.wait(lock, [this, &slot] { return slot->has_value() || stopping_; });
  if (stopping_) return std::nullopt;
  return std::move(*slot);
}

bool IMRelayClient::pause(std::chrono::milliseconds delay) {
  std::unique_lock lock(mutex_);
  return !wake_.wait_for(lock, delay, [this] { return stopping_; });
}

void IMRelayClient::tell(IMConnectionStatus status) {
  if (events_.status) events_.status(status);
}

// Oldest first. A token is popped once any reply came back, whatever its status. The result is
// false when a stop cut the exchange short, leaving that token queued.
bool IMRelayClient::revokeSignedOut() {
  for (;;) {
    std::string token;
    {
      std::lock_guard lock(mutex_);
      if (revocations_.empty()) return true;
      token = revocations_.front();
    }
    HttpRequest revoke = request("signout", token);
    revoke.body = HttpBody{"application/x-www-form-urlencoded", ""};
    if (!exchange(std::move(revoke))) return false;
    std::lock_guard lock(mutex_);
    revocations_.pop_front();
  }
}

// The first line of the session file; "" when no folder is set or the file cannot be read.
std::string IMRelayClient::keptToken() const {
  if (options_.keptIn.empty()) return {};
  std::ifstream in(options_.keptIn / kSessionFile, std::ios::binary);
  std::string token;
  std::getline(in, token);
  return token;
}

void IMRelayClient::keepToken(const std::string& token) const {
  if (options_.keptIn.empty()) return;
  // One that cannot be written leaves the session before it to be resumed, or to end idle.
  (void)writeFileAtomically(options_.keptIn / kSessionFile, token);
}

void IMRelayClient::run(std::string token, std::function<void(ConnectAnswer)> answer) {
  // Revocations come before any connect. The empty token of signOut's run ends here.
  if (!revokeSignedOut() || token.empty()) return;
  const std::string resumed = keptToken();
  // The caller's answer runs on the first outcome only. After a first failure the loop keeps
  // retrying every kRetryDelay, and a later success fires only the events.
  auto answerOnce = [&answer](ConnectAnswer outcome) {
    if (!answer) return;
    auto call = std::move(answer);
    answer = nullptr;
    call(std::move(outcome));
  };
  tell(IMConnectionStatus::connecting);
  for (;;) {
    HttpRequest connect = request("connect", token);
    connect.body = HttpBody{"application/x-www-form-urlencoded",
                            resumed.empty() || resumed == token ? "" : formBody({{"resume", resumed}})};
    auto reply = exchange(std::move(connect));
    if (!reply) return;
    if (isRefused(*reply)) {
      tell(IMConnectionStatus::tokenIncorrect);
      answerOnce({ConnectAnswer::Kind::tokenRefused, {}, 0});
      return;
    }
    const std::optional<Json> json = isOk(*reply) ? jsonObject(reply->body) : std::nullopt;
    if (json) {
      // Keeping the token makes the next run's resumed equal to it, so it will send no resume
      // field.
      if (resumed != token) keepToken(token);
      if (events_.connected) events_.connected(textOf(*json, "userId"));
      tell(IMConnectionStatus::connected);
      answerOnce({ConnectAnswer::Kind::connected, textOf(*json, "userId"), 0});
      break;
    }
    tell(IMConnectionStatus::networkUnavailable);
    // -1 stands for no reply at all; otherwise the HTTP status is passed on.
    answerOnce({ConnectAnswer::Kind::failed, {}, reply->received ? static_cast<int>(reply->status) : -1});
    if (!pause(kRetryDelay)) return;
  }
  poll(token);
}

void IMRelayClient::poll(const std::string& token) {
  std::int64_t after = 0;
  {
    std::lock_guard lock(mutex_);
    // The cursor survives reconnects with the same token, so already delivered messages are not
    // asked for again. A new token starts from 0.
    if (cursorToken_ != token) {
      cursorToken_ = token;
      after_ = 0;
    }
    after = after_;
  }
  bool reachable = true;
  std::chrono::milliseconds emptyPause{0};
  for (;;) {
    const auto asked = std::chrono::steady_clock::now();
    HttpRequest standing =
        request("poll?after=" + std::to_string(after) + "&wait=" + std::to_string(kPollWaitSeconds), token);
    // Out for as long as the relay holds it: nobody waits for it to come back.
    standing.standing = true;
    auto reply = exchange(std::move(standing));
    if (!reply) return;
    if (isRefused(*reply)) {
      tell(IMConnectionStatus::tokenIncorrect);
      return;
    }
    // A relay holding as many polls as it will is still there: come back later.
    if (reply->received && reply->status == 503) {
      if (!pause(kRetryDelay)) return;
      continue;
    }
    std::optional<IMRelayBatch> batch;
    if (isOk(*reply)) batch = readRelayBatch(reply->body, after);
    if (!batch) {
      // networkUnavailable is told once per outage and connected once when a batch parses again.
      if (reachable) tell(IMConnectionStatus::networkUnavailable);
      reachable = false;
      if (!pause(kRetryDelay)) return;
      continue;
    }
    if (!reachable) tell(IMConnectionStatus::connected);
    reachable = true;
    after = batch->lastSeq;
    {
      std::lock_guard lock(mutex_);
      // after_ is kept before the messages are handed on. The next poll's after= carries lastSeq,
      // which the header says acknowledges the batch.
      after_ = after;
    }
    if (!batch->messages.empty()) {
      emptyPause = std::chrono::milliseconds{0};
      if (events_.messages) events_.messages(std::move(batch->messages));
      continue;
    }
    // A relay that answers an empty poll at once is not holding polls: ask less often.
    if (std::chrono::steady_clock::now() - asked >= std::chrono::seconds(kPollWaitSeconds) / 2) {
      emptyPause = std::chrono::milliseconds{0};
      continue;
    }
    emptyPause = emptyPause.count() == 0 ? kFirstEmptyPollPause : std::min(emptyPause * 2, kLongestEmptyPollPause);
    if (!pause(emptyPause)) return;
  }
}

void IMRelayClient::sendInTurn(const std::string& token) {
  // Sends go strictly in queue order, one exchange at a time. A stop mid-send returns without
  // calling that send's done.
  for (;;) {
    PendingSend next;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !sends_.empty(); });
      if (stopping_) return;
      next = std::move(sends_.front());
      sends_.pop_front();
    }
    const auto outcome = deliver(token, next);
    if (!outcome) return;
    next.done(outcome->first, outcome->second);
  }
}

std::optional<std::pair<bool, std::int64_t>> IMRelayClient::deliver(const std::string& token, const PendingSend& send) {
  HttpRequest post = request("send", token);
  post.body = HttpBody{"application/x-www-form-urlencoded",
                       formBody({{"type", std::to_string(send.message.conversationType)},
                                 {"target", send.message.targetId},
                                 {"text", send.message.text},
                                 {"clientId", send.clientId}})};
  // N retry delays allow N+1 attempts. With delays {1s, 2s}, tries run at 0, +1s and +3s, then
  // report failure. A 200 whose body is no JSON object counts as worth retrying.
  for (std::size_t retries = 0;; ++retries) {
    auto reply = exchange(post);
    if (!reply) return std::nullopt;
    if (isOk(*reply)) {
      if (const std::optional<Json> json = jsonObject(reply->body)) return std::pair{true, numberOf(*json, "sentTime")};
    } else if (!isWorthRetrying(*reply)) {
      return std::pair{false, std::int64_t{0}};
    }
    if (retries >= options_.sendRetryDelays.size()) return std::pair{false, std::int64_t{0}};
    if (!pause(options_.sendRetryDelays[retries])) return std::nullopt;
  }
}

}  // namespace platform
