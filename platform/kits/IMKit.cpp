#include "kits/IMKit.h"

#include <algorithm>
#include <limits>
#include <set>

#include "core/RunLoop.h"

namespace platform {
namespace {

// Completes a promise once: a source that answers twice must not throw on our thread.
template <class T>
std::function<void(std::optional<T>)> completeOnce(std::shared_ptr<std::promise<std::optional<T>>> promise) {
  auto done = std::make_shared<std::once_flag>();
  return [promise = std::move(promise), done](std::optional<T> answer) {
    std::call_once(*done, [&] { promise->set_value(std::move(answer)); });
  };
}

// Calls `use` with what `weak` holds, if it still stands, on the kit's thread. The app may let
// go of its own hold (the app delegate is a source) while this thread holds it: the kit's hold
// then ends on the user-interface thread, where the app's objects are made and must end.
template <class T, class Use>
void withHeld(const std::weak_ptr<T>& weak, Use use) {
  std::shared_ptr<T> held = weak.lock();
  use(held.get());
  if (held) RunLoop::main().post([held = std::move(held)] {});
}

}  // namespace

std::string IMKitCall::text() const {
  if (arguments.empty()) return operation;
  std::string out = operation + "(";
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (i > 0) out += ",";
    out += arguments[i];
  }
  return out + ")";
}

IMKit& IMKit::shared() {
  static IMKit kit;
  return kit;
}

IMKit::IMKit() = default;
IMKit::~IMKit() = default;

void IMKit::record(std::string operation, std::vector<std::string> arguments) {
  std::lock_guard lock(mutex_);
  calls_.push_back(IMKitCall{std::move(operation), std::move(arguments)});
}

std::string IMKit::draft(int conversationType, const std::string& targetId) const {
  std::lock_guard lock(mutex_);
  auto found = drafts_.find({conversationType, targetId});
  return found == drafts_.end() ? std::string() : found->second;
}

void IMKit::saveDraft(int conversationType, const std::string& targetId, const std::string& text) {
  std::lock_guard lock(mutex_);
  if (text.empty()) {
    drafts_.erase({conversationType, targetId});
  } else {
    drafts_[{conversationType, targetId}] = text;
  }
}

void IMKit::clearMessagesUnreadStatus(int conversationType, const std::string& targetId) {
  record("clearMessagesUnreadStatus", {std::to_string(conversationType), targetId});
}

void IMKit::sendMessage(int conversationType, const std::string& targetId, const std::string& text) {
  record("sendMessage", {std::to_string(conversationType), targetId, text});
}

void IMKit::start(const std::string& appKey) {
  record("start", {appKey});
  std::lock_guard lock(mutex_);
  appKey_ = appKey;
}

void IMKit::setSources(std::weak_ptr<IMUserInfoSource> userInfo, std::weak_ptr<IMGroupInfoSource> groupInfo,
                       std::weak_ptr<IMReceiveMessageListener> messages) {
  record("setSources");
  std::lock_guard lock(mutex_);
  userInfoSource_ = std::move(userInfo);
  groupInfoSource_ = std::move(groupInfo);
  messageListener_ = std::move(messages);
}

void IMKit::connect(const std::string& token, std::function<void(const std::string& userId)> onConnected,
                    std::function<void(int code)> onFailed, std::function<void()> onTokenIncorrect) {
  record("connect", {token});
  IMConnectOutcome outcome;
  {
    std::lock_guard lock(mutex_);
    outcome = connectOutcome_;
  }
  thread_.async([outcome = std::move(outcome), onConnected = std::move(onConnected), onFailed = std::move(onFailed),
                 onTokenIncorrect = std::move(onTokenIncorrect)] {
    switch (outcome.kind) {
      case IMConnectOutcome::Kind::connected:
        if (onConnected) onConnected(outcome.userId);
        break;
      case IMConnectOutcome::Kind::failed:
        if (onFailed) onFailed(outcome.code);
        break;
      case IMConnectOutcome::Kind::tokenIncorrect:
        if (onTokenIncorrect) onTokenIncorrect();
        break;
    }
  });
}

void IMKit::setCurrentUserInfo(const IMUserInfo& info) {
  record("setCurrentUserInfo", {info.userId, info.name, info.portraitUri});
  std::lock_guard lock(mutex_);
  currentUser_ = info;
}

void IMKit::refreshUserInfoCache(const IMUserInfo& info, const std::string& userId) {
  record("refreshUserInfoCache", {info.userId, info.name, info.portraitUri, userId});
  std::lock_guard lock(mutex_);
  cache_[userId] = info;
}

std::int32_t IMKit::unreadCount(const std::vector<int>& conversationTypes) {
  std::vector<std::string> arguments;
  for (int type : conversationTypes) arguments.push_back(std::to_string(type));
  record("unreadCount", std::move(arguments));
  std::set<int> types(conversationTypes.begin(), conversationTypes.end());
  std::lock_guard lock(mutex_);
  std::int64_t total = 0;
  for (int type : types) {
    auto it = unread_.find(type);
    if (it != unread_.end()) total += it->second;
  }
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(total, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

void IMKit::disconnect() { record("disconnect"); }

void IMKit::disconnect(bool keepPush) { record("disconnect", {keepPush ? "keepPush=true" : "keepPush=false"}); }

void IMKit::logout() { record("logout"); }

std::vector<IMKitCall> IMKit::calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

std::vector<std::string> IMKit::callTexts() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> texts;
  for (const auto& call : calls_) texts.push_back(call.text());
  return texts;
}

std::optional<std::string> IMKit::appKey() const {
  std::lock_guard lock(mutex_);
  return appKey_;
}

std::optional<IMUserInfo> IMKit::currentUserInfo() const {
  std::lock_guard lock(mutex_);
  return currentUser_;
}

std::optional<IMUserInfo> IMKit::cachedUserInfo(const std::string& userId) const {
  std::lock_guard lock(mutex_);
  auto it = cache_.find(userId);
  if (it == cache_.end()) return std::nullopt;
  return it->second;
}

bool IMKit::isKitThread() const { return thread_.isWorkerThread(); }

void IMKit::scriptConnect(IMConnectOutcome outcome) {
  std::lock_guard lock(mutex_);
  connectOutcome_ = std::move(outcome);
}

void IMKit::setUnreadCount(int conversationType, std::int32_t count) {
  std::lock_guard lock(mutex_);
  unread_[conversationType] = count;
}

std::future<std::optional<IMUserInfo>> IMKit::askUserInfo(const std::string& userId) {
  auto promise = std::make_shared<std::promise<std::optional<IMUserInfo>>>();
  auto answer = promise->get_future();
  std::weak_ptr<IMUserInfoSource> weakSource;
  {
    std::lock_guard lock(mutex_);
    weakSource = userInfoSource_;
  }
  thread_.async([weakSource, userId, promise = std::move(promise)]() mutable {
    withHeld(weakSource, [&](IMUserInfoSource* source) {
      auto complete = completeOnce<IMUserInfo>(std::move(promise));
      if (source) {
        source->getUserInfo(userId, std::move(complete));
      } else {
        complete(std::nullopt);
      }
    });
  });
  return answer;
}

std::future<std::optional<IMGroupInfo>> IMKit::askGroupInfo(const std::string& groupId) {
  auto promise = std::make_shared<std::promise<std::optional<IMGroupInfo>>>();
  auto answer = promise->get_future();
  std::weak_ptr<IMGroupInfoSource> weakSource;
  {
    std::lock_guard lock(mutex_);
    weakSource = groupInfoSource_;
  }
  thread_.async([weakSource, groupId, promise = std::move(promise)]() mutable {
    withHeld(weakSource, [&](IMGroupInfoSource* source) {
      auto complete = completeOnce<IMGroupInfo>(std::move(promise));
      if (source) {
        source->getGroupInfo(groupId, std::move(complete));
      } else {
        complete(std::nullopt);
      }
    });
  });
  return answer;
}

void IMKit::deliverMessage(IMMessage message, int left) {
  std::weak_ptr<IMReceiveMessageListener> weakListener;
  {
    std::lock_guard lock(mutex_);
    weakListener = messageListener_;
  }
  thread_.async([weakListener, message = std::move(message), left] {
    withHeld(weakListener, [&](IMReceiveMessageListener* listener) {
      if (listener) listener->onReceived(message, left);
    });
  });
}

void IMKit::waitUntilIdle() {
  if (isKitThread()) return;
  std::promise<void> drained;
  auto done = drained.get_future();
  thread_.async([&drained] { drained.set_value(); });
  done.wait();
}

void IMKit::reset() {
  waitUntilIdle();
  std::lock_guard lock(mutex_);
  calls_.clear();
  appKey_.reset();
  userInfoSource_.reset();
  groupInfoSource_.reset();
  messageListener_.reset();
  currentUser_.reset();
  cache_.clear();
  unread_.clear();
  drafts_.clear();
  connectOutcome_ = IMConnectOutcome{};
}

}  // namespace platform
