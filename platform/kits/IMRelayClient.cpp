#include "kits/IMRelayClient.h"

#include <utility>

#include "core/Json.h"
#include "core/PercentEscape.h"

namespace platform {
namespace {

std::string formField(const std::string& key, const std::string& value) {
  return escapeQueryComponent(key, QueryPart::key) + "=" + escapeQueryComponent(value);
}

HttpRequest formPost(const std::string& url, const std::vector<std::pair<std::string, std::string>>& fields) {
  std::string body;
  for (const auto& [key, value] : fields) {
    if (!body.empty()) body += "&";
    body += formField(key, value);
  }
  HttpRequest request;
  request.url = url;
  request.body = HttpBody{"application/x-www-form-urlencoded", std::move(body)};
  request.timeout = IMRelayClient::kExchangeTimeout;
  return request;
}

std::optional<Json> jsonObject(const std::string& body) {
  Json json = Json::parse(body, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return std::nullopt;
  return json;
}

std::string textOf(const Json& item, const char* key) {
  auto found = item.find(key);
  if (found == item.end()) return {};
  if (found->is_string()) return found->get<std::string>();
  if (found->is_number_integer()) return std::to_string(found->get<std::int64_t>());
  return {};
}

std::int64_t numberOf(const Json& item, const char* key) {
  auto found = item.find(key);
  return found != item.end() && found->is_number_integer() ? found->get<std::int64_t>() : 0;
}

bool isOk(const HttpReply& reply) { return reply.received && reply.status == 200; }
bool isRefused(const HttpReply& reply) { return reply.received && reply.status == 401; }

}  // namespace

std::optional<IMRelayBatch> readRelayBatch(const std::string& body, std::int64_t after) {
  auto json = jsonObject(body);
  if (!json) return std::nullopt;
  auto list = json->find("messages");
  if (list == json->end() || !list->is_array()) return std::nullopt;
  IMRelayBatch batch;
  batch.lastSeq = after;
  for (const Json& item : *list) {
    if (!item.is_object() || !item.contains("seq") || textOf(item, "sender").empty()) continue;
    const std::int64_t seq = numberOf(item, "seq");
    if (seq <= after) continue;
    IMMessage message;
    message.conversationType = static_cast<int>(numberOf(item, "type"));
    message.targetId = textOf(item, "target");
    message.senderUserId = textOf(item, "sender");
    message.text = textOf(item, "text");
    if (textOf(item, "kind") == "contact") {
      message.kind = IMMessageKind::contactNotification;
      message.sourceUserId = textOf(item, "source");
    }
    message.sentTime = numberOf(item, "sentTime");
    batch.messages.push_back(std::move(message));
    if (seq > batch.lastSeq) batch.lastSeq = seq;
  }
  return batch;
}

IMRelayClient::IMRelayClient(std::string relayURL, Events events)
    : relayURL_(std::move(relayURL)), events_(std::move(events)) {}

IMRelayClient::~IMRelayClient() { stop(); }

void IMRelayClient::connect(std::string token, std::function<void(ConnectAnswer)> answer) {
  stop();
  {
    std::lock_guard lock(mutex_);
    stopping_ = false;
    reply_.reset();
    token_ = token;
  }
  thread_ = std::thread([this, token = std::move(token), answer = std::move(answer)]() mutable {
    run(std::move(token), std::move(answer));
  });
}

void IMRelayClient::stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    token_.clear();
  }
  wake_.notify_all();
  transfers_.cancelAll();
  if (thread_.joinable()) thread_.join();
}

void IMRelayClient::send(const IMMessage& message, std::function<void(bool, std::int64_t)> done) {
  std::string token;
  {
    std::lock_guard lock(mutex_);
    token = token_;
  }
  if (token.empty()) {
    done(false, 0);
    return;
  }
  transfers_.start(formPost(relayURL_ + "send", {{"token", token},
                                                 {"type", std::to_string(message.conversationType)},
                                                 {"target", message.targetId},
                                                 {"text", message.text}}),
                   [done = std::move(done)](HttpReply reply) {
                     if (!isOk(reply)) {
                       done(false, 0);
                       return;
                     }
                     auto json = jsonObject(reply.body);
                     done(true, json ? numberOf(*json, "sentTime") : 0);
                   });
}

std::optional<HttpReply> IMRelayClient::exchange(HttpRequest request) {
  transfers_.start(std::move(request), [this](HttpReply reply) {
    {
      std::lock_guard lock(mutex_);
      reply_ = std::move(reply);
    }
    wake_.notify_all();
  });
  std::unique_lock lock(mutex_);
  wake_.wait(lock, [this] { return reply_.has_value() || stopping_; });
  if (stopping_) return std::nullopt;
  std::optional<HttpReply> reply = std::move(reply_);
  reply_.reset();
  return reply;
}

bool IMRelayClient::pause(std::chrono::milliseconds delay) {
  std::unique_lock lock(mutex_);
  return !wake_.wait_for(lock, delay, [this] { return stopping_; });
}

void IMRelayClient::tell(IMConnectionStatus status) {
  if (events_.status) events_.status(status);
}

void IMRelayClient::run(std::string token, std::function<void(ConnectAnswer)> answer) {
  auto answerOnce = [&answer](ConnectAnswer outcome) {
    if (!answer) return;
    auto call = std::move(answer);
    answer = nullptr;
    call(std::move(outcome));
  };
  tell(IMConnectionStatus::connecting);
  for (;;) {
    auto reply = exchange(formPost(relayURL_ + "connect", {{"token", token}}));
    if (!reply) return;
    if (isRefused(*reply)) {
      tell(IMConnectionStatus::tokenIncorrect);
      answerOnce({ConnectAnswer::Kind::tokenRefused, {}, 0});
      return;
    }
    if (isOk(*reply)) {
      auto json = jsonObject(reply->body);
      tell(IMConnectionStatus::connected);
      answerOnce({ConnectAnswer::Kind::connected, json ? textOf(*json, "userId") : std::string(), 0});
      break;
    }
    tell(IMConnectionStatus::networkUnavailable);
    answerOnce({ConnectAnswer::Kind::failed, {}, reply->received ? static_cast<int>(reply->status) : -1});
    if (!pause(kRetryDelay)) return;
  }
  std::int64_t after = 0;
  bool reachable = true;
  for (;;) {
    HttpRequest poll;
    poll.url = relayURL_ + "poll?token=" + escapeQueryComponent(token) + "&after=" + std::to_string(after) +
               "&wait=" + std::to_string(kPollWaitSeconds);
    poll.timeout = kExchangeTimeout;
    auto reply = exchange(std::move(poll));
    if (!reply) return;
    if (isRefused(*reply)) {
      tell(IMConnectionStatus::tokenIncorrect);
      return;
    }
    std::optional<IMRelayBatch> batch;
    if (isOk(*reply)) batch = readRelayBatch(reply->body, after);
    if (!batch) {
      if (reachable) tell(IMConnectionStatus::networkUnavailable);
      reachable = false;
      if (!pause(kRetryDelay)) return;
      continue;
    }
    if (!reachable) tell(IMConnectionStatus::connected);
    reachable = true;
    after = batch->lastSeq;
    if (!batch->messages.empty() && events_.messages) events_.messages(std::move(batch->messages));
  }
}

}  // namespace platform
