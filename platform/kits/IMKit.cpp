/*
 * Holds the instant-messaging kit's whole state (drafts, the message store, the user-info cache,
 * the current user, relay and connection state, a call log), all guarded by mutex_, plus one kit
 * thread (thread_) that posts notifications and runs deferred work. Sending stores a message as
 * sending, posts it, hands it to the relay client and later sets it sent or failed on the kit
 * thread; received messages are stored, logged as alerts and told to the listener and the
 * notification center. Each change bumps changes_, and keep writes the store to the account's file
 * under writeMutex_ whenever changes_ has moved past kept_. The counters connection_ and session_
 * let answers that belong to an ended connection or a signed-out account be dropped.
 */
#include "kits/IMKit.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <set>

#include "core/AtomicFile.h"
#include "core/DebugLog.h"
#include "core/LetGoOnMainThread.h"
#include "core/NotificationCenter.h"
#include "core/PrivateFiles.h"
#include "kits/IMConversationFile.h"
#include "kits/IMRelayClient.h"

namespace platform {
namespace {

// Completes a promise once: a source that answers twice must not throw on our thread.
template <class T>
std::function<void(std::optional<T>)> completeOnce(std::shared_ptr<std::promise<std::optional<T>>> promise) {
  // The once_flag is shared by every copy of the returned function, so only the first answer
  // reaches set_value; a second would otherwise make the promise throw std::future_error.
  auto done = std::make_shared<std::once_flag>();
  return [promise = std::move(promise), done](std::optional<T> answer) {
    std::call_once(*done, [&] { promise->set_value(std::move(answer)); });
  };
}

// For example, type 1 and target "u7" give "1,u7"; this is the form of the alertsRung_ entries.
std::string keyText(int conversationType, const std::string& targetId) {
  return std::to_string(conversationType) + "," + targetId;
}

// Appends to a log that keeps its newest entries only: past `limit`, the older half goes.
template <class T>
void appendToLog(std::vector<T>& log, T entry, std::size_t limit) {
  // With a limit of 100, the 101st entry first erases the oldest 50, leaving 51 entries.
  if (log.size() >= limit) log.erase(log.begin(), log.begin() + static_cast<std::ptrdiff_t>(limit / 2));
  log.push_back(std::move(entry));
}

}  // namespace

// A call with no arguments is just its operation, as "disconnect"; otherwise it reads like
// "sendMessage(1,u7,hi)".
std::string IMKitCall::text() const {
  if (arguments.empty()) return operation;
  std::string out = operation + "(";
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (i > 0) out += ",";
    out += arguments[i];
  }
  return out + ")";
}

// A function-local static, so it is built on the first call, and C++ makes that first construction
// thread-safe.
IMKit& IMKit::shared() {
  static IMKit kit;
  return kit;
}

IMKit::IMKit() = default;
IMKit::~IMKit() = default;

// The log is capped at kLogLimit through appendToLog, so old calls fall out in halves.
void IMKit::record(std::string operation, std::vector<std::string> arguments) {
  std::lock_guard lock(mutex_);
  appendToLog(calls_, IMKitCall{std::move(operation), std::move(arguments)}, kLogLimit);
}

// Because saveDraft never stores an empty text, an empty result and "no draft" are the same thing.
std::string IMKit::draft(int conversationType, const std::string& targetId) const {
  std::lock_guard lock(mutex_);
  auto found = drafts_.find({conversationType, targetId});
  return found == drafts_.end() ? std::string() : found->second;
}

void IMKit::saveDraft(int conversationType, const std::string& targetId, const std::string& text) {
  std::lock_guard lock(mutex_);
  // Saving an empty text removes the entry, so drafts_ holds only non-empty drafts.
  if (text.empty()) {
    drafts_.erase({conversationType, targetId});
  } else {
    drafts_[{conversationType, targetId}] = text;
  }
}

// The change is counted under the lock, but the file is written later by a job on the kit thread.
void IMKit::clearMessagesUnreadStatus(int conversationType, const std::string& targetId) {
  record("clearMessagesUnreadStatus", {std::to_string(conversationType), targetId});
  {
    std::lock_guard lock(mutex_);
    store_.clearUnread(conversationType, targetId);
    ++changes_;
  }
  keepLater();
}

// Returns the stored copy, which carries the messageId the store assigned; the sender is the
// current user when one is set, else left empty.
IMMessage IMKit::sendMessage(int conversationType, const std::string& targetId, const std::string& text) {
  record("sendMessage", {std::to_string(conversationType), targetId, text});
  IMMessage message;
  message.conversationType = conversationType;
  message.targetId = targetId;
  message.text = text;
  message.direction = IMMessageDirection::send;
  message.status = IMSentStatus::sending;
  {
    std::lock_guard lock(mutex_);
    if (currentUser_) message.senderUserId = currentUser_->userId;
    // The false flag is the same argument that storeReceived sets from whether the conversation is
    // not shown.
    message = store_.add(std::move(message), false);
    ++changes_;
  }
  keepLater();
  // Posted while still sending, so a screen can show the message before the relay answers.
  postSent(message);
  const std::int64_t id = message.messageId;
  // The relay client may answer on its own thread; only the id is captured, and the result is
  // moved onto the kit thread before sendResult touches the store.
  auto sendResultLater = [this, id](bool taken, std::int64_t sentTime) {
    thread_.async([this, id, taken, sentTime] { sendResult(id, taken, sentTime); });
  };
  if (auto client = relay()) {
    client->send(message, std::move(sendResultLater));
  } else {
    // With no relay client the send fails at once, still through the kit thread.
    sendResultLater(false, 0);
  }
  return message;
}

// Sets the stored message to sent or failed; when the store no longer has that id (for instance
// after logout cleared it), nothing is kept or posted.
void IMKit::sendResult(std::int64_t messageId, bool taken, std::int64_t sentTime) {
  std::optional<IMMessage> changed;
  {
    std::lock_guard lock(mutex_);
    changed = store_.setStatus(messageId, taken ? IMSentStatus::sent : IMSentStatus::failed);
    if (changed) ++changes_;
  }
  if (!changed) return;
  keep();
  // A sentTime of 0 means the relay gave none; the time is applied to the posted copy that
  // setStatus returned.
  if (sentTime != 0) changed->sentTime = sentTime;
  postSent(*changed);
}

void IMKit::postSent(const IMMessage& message) { postOnKitThread(kSentMessageNotification, {{"message", message}}); }

// Already on the kit thread the post happens at once, keeping its order with the caller's
// following steps; from any other thread it is queued there.
void IMKit::postOnKitThread(const char* name, UserInfo userInfo) {
  auto post = [this, name, userInfo = std::move(userInfo)] { NotificationCenter::defaultCenter().post(name, this, userInfo); };
  if (isKitThread()) {
    post();
  } else {
    thread_.async(std::move(post));
  }
}

// Replaces the relay client; the old one is taken out under the lock and stopped after the lock is
// released. An empty URL leaves no client, so sends fail and connect uses the scripted outcome.
void IMKit::setRelayURL(std::string url, IMRelayClient::Options options) {
  std::shared_ptr<IMRelayClient> old;
  {
    std::lock_guard lock(mutex_);
    relayURL_ = std::move(url);
    documents_ = options.keptIn;
    old = std::move(relay_);
    if (relayURL_.empty()) return;
    IMRelayClient::Events events;
    // Status changes arrive on the relay client's thread and are moved to the kit thread, where
    // setStatus posts them.
    events.status = [this](IMConnectionStatus status) { thread_.async([this, status] { setStatus(status); }); };
    // On the polling thread before its first poll: the account's history is in before
    // anything the relay brings.
    events.connected = [this](const std::string& userId) {
      // Uses the connection that the latest connect recorded, so openAccount ignores this when a
      // disconnect has bumped connection_ since.
      std::uint64_t connection = 0;
      {
        std::lock_guard lock(mutex_);
        connection = relayConnection_;
      }
      openAccount(connection, userId);
    };
    // Stored and kept before this returns: the relay client's next poll acknowledges them.
    events.messages = [this](std::vector<IMMessage> batch) {
      // Messages the store reports as already restored come back as nullopt and are not told
      // again.
      std::vector<IMMessage> messages;
      for (IMMessage& message : batch) {
        if (auto stored = storeReceived(std::move(message))) messages.push_back(std::move(*stored));
      }
      keep();
      // The session is captured when the job is queued; a logout in between bumps session_ and the
      // batch is never told. For a batch of three, left goes 2, 1, 0.
      thread_.async([this, session = session(), messages = std::move(messages)] {
        if (session != this->session()) return;
        const int count = static_cast<int>(messages.size());
        for (int i = 0; i < count; ++i) tellReceived(messages[static_cast<std::size_t>(i)], count - 1 - i);
      });
    };
    relay_ = std::make_shared<IMRelayClient>(relayURL_, std::move(events), std::move(options));
  }
  if (old) old->stop();
}

std::string IMKit::relayURL() const {
  std::lock_guard lock(mutex_);
  return relayURL_;
}

std::shared_ptr<IMRelayClient> IMKit::relay() const {
  std::lock_guard lock(mutex_);
  return relay_;
}

IMConnectionStatus IMKit::connectionStatus() const {
  std::lock_guard lock(mutex_);
  return status_;
}

// An unchanged status posts nothing; the post is made after the lock is released.
void IMKit::setStatus(IMConnectionStatus status) {
  {
    std::lock_guard lock(mutex_);
    if (status_ == status) return;
    status_ = status;
  }
  NotificationCenter::defaultCenter().post(kConnectionStatusNotification, this, {{"status", status}});
}

// Whatever the relay sent, a received message is stored as received and incoming; it counts as
// unread only while its conversation is not shown, and rings an alert unless it is the one muted
// conversation.
std::optional<IMMessage> IMKit::storeReceived(IMMessage message) {
  std::lock_guard lock(mutex_);
  ConversationKey key{message.conversationType, message.targetId};
  message.direction = IMMessageDirection::receive;
  message.status = IMSentStatus::received;
  if (store_.wasRestored(message)) return std::nullopt;
  message = store_.add(std::move(message), !shown_.contains(key));
  ++changes_;
  if (muted_ != key) appendToLog(alertsRung_, keyText(key.first, key.second), kLogLimit);
  return message;
}

// The listener is held weakly; a locked copy is called outside mutex_, then handed to
// letGoOnMainThread instead of being released here. The notification is posted with or without a
// listener.
void IMKit::tellReceived(const IMMessage& message, int left) {
  std::weak_ptr<IMReceiveMessageListener> weakListener;
  {
    std::lock_guard lock(mutex_);
    weakListener = messageListener_;
  }
  if (auto listener = weakListener.lock()) {
    listener->onReceived(message, left);
    letGoOnMainThread(std::move(listener));
  }
  NotificationCenter::defaultCenter().post(kReceivedMessageNotification, this, {{"message", message}, {"left", left}});
}

std::vector<IMConversationRecord> IMKit::conversationList(const std::vector<int>& conversationTypes) const {
  std::lock_guard lock(mutex_);
  return store_.conversations(conversationTypes);
}

std::vector<IMMessage> IMKit::messages(int conversationType, const std::string& targetId) const {
  std::lock_guard lock(mutex_);
  return store_.messages(conversationType, targetId);
}

// Returns false, with nothing counted or kept, when the store has no such conversation.
bool IMKit::removeConversation(int conversationType, const std::string& targetId) {
  record("removeConversation", {std::to_string(conversationType), targetId});
  {
    std::lock_guard lock(mutex_);
    if (!store_.remove(conversationType, targetId)) return false;
    ++changes_;
  }
  keepLater();
  return true;
}

// Membership in shown_ is what storeReceived checks to decide whether a new message counts as
// unread.
void IMKit::setConversationShown(int conversationType, const std::string& targetId, bool shown) {
  std::lock_guard lock(mutex_);
  if (shown) {
    shown_.insert({conversationType, targetId});
  } else {
    shown_.erase({conversationType, targetId});
  }
}

// Only one conversation can be muted at a time: muting another replaces it, and unmuting a
// conversation that is not the muted one changes nothing.
void IMKit::setAlertMuted(int conversationType, const std::string& targetId, bool muted) {
  std::lock_guard lock(mutex_);
  const ConversationKey key{conversationType, targetId};
  if (muted) {
    muted_ = key;
  } else if (muted_ == key) {
    muted_.reset();
  }
}

std::vector<std::string> IMKit::alertsRung() const {
  std::lock_guard lock(mutex_);
  return alertsRung_;
}

namespace {

// These overloads let askSource pick the source's own method from the source type.
void callSource(IMUserInfoSource& source, const std::string& id,
                std::function<void(std::optional<IMUserInfo>)> completion) {
  source.getUserInfo(id, std::move(completion));
}

void callSource(IMGroupInfoSource& source, const std::string& id,
                std::function<void(std::optional<IMGroupInfo>)> completion) {
  source.getGroupInfo(id, std::move(completion));
}

}  // namespace

// With no live source the completion gets nullopt at once on the calling thread; otherwise the
// source is held for the call and then handed to letGoOnMainThread.
template <class Info, class Source>
void IMKit::askSource(const std::weak_ptr<Source>& weakSource, const std::string& id,
                      std::function<void(std::optional<Info>)> completion) {
  auto source = weakSource.lock();
  if (!source) {
    completion(std::nullopt);
    return;
  }
  callSource(*source, id, std::move(completion));
  letGoOnMainThread(std::move(source));
}

// The source is asked on the kit thread, and the future is ready on the source's first answer. If
// the source drops the completion without calling it, the promise is destroyed and get throws
// std::future_error (broken_promise).
template <class Info, class Source>
std::future<std::optional<Info>> IMKit::askOnKitThread(const std::weak_ptr<Source>& weakSource,
                                                       const std::string& id) {
  auto promise = std::make_shared<std::promise<std::optional<Info>>>();
  auto answer = promise->get_future();
  thread_.async([weakSource, id, promise = std::move(promise)]() mutable {
    askSource<Info>(weakSource, id, completeOnce<Info>(std::move(promise)));
  });
  return answer;
}

// Looks in order at the current user, then the cache, then asks the source directly. An answer
// given before the source call returns is returned here; a later one is only cached and announced
// with kUserInfoChangedNotification. Empty answers are ignored and only the first answer counts.
std::optional<IMUserInfo> IMKit::userInfo(const std::string& userId) {
  std::weak_ptr<IMUserInfoSource> weakSource;
  std::uint64_t session = 0;
  {
    std::lock_guard lock(mutex_);
    if (currentUser_ && currentUser_->userId == userId) return currentUser_;
    if (auto it = cache_.find(userId); it != cache_.end()) return it->second;
    weakSource = userInfoSource_;
    session = session_;
  }
  // The returned flag and info are read and set under one mutex, so every answer is either
  // returned by this call or posted as a change, and none is lost between.
  struct Answer {
    std::mutex mutex;
    std::optional<IMUserInfo> info;
    bool returned = false;  // userInfo has returned: a later answer is told
  };
  auto answer = std::make_shared<Answer>();
  askSource<IMUserInfo>(weakSource, userId, [this, userId, session, answer](std::optional<IMUserInfo> info) {
    if (!info) return;
    bool late = false;
    {
      std::lock_guard lock(answer->mutex);
      if (answer->info) return;
      answer->info = info;
      late = answer->returned;
    }
    {
      std::lock_guard lock(mutex_);
      // An answer that arrives after a logout (session_ moved on) is not cached.
      if (session != session_) return;
      // try_emplace keeps an entry that refreshUserInfoCache set in the meantime.
      cache_.try_emplace(userId, *info);
    }
    if (late) postUserInfoChanged(userId);
  });
  std::lock_guard lock(answer->mutex);
  answer->returned = true;
  return answer->info;
}

void IMKit::postUserInfoChanged(const std::string& userId) {
  thread_.async(
      [this, userId] { NotificationCenter::defaultCenter().post(kUserInfoChangedNotification, this, {{"userId", userId}}); });
}

void IMKit::dispatch(std::function<void()> job) { thread_.async(std::move(job)); }

void IMKit::notifyDiscussionListReload() {
  thread_.async([this] { NotificationCenter::defaultCenter().post(kDiscussionListReloadNotification, this); });
}

// Only records the call and keeps the key; nothing connects here.
void IMKit::start(const std::string& appKey) {
  record("start", {appKey});
  std::lock_guard lock(mutex_);
  appKey_ = appKey;
}

// All three are held weakly, so the kit never keeps them alive.
void IMKit::setSources(std::weak_ptr<IMUserInfoSource> userInfo, std::weak_ptr<IMGroupInfoSource> groupInfo,
                       std::weak_ptr<IMReceiveMessageListener> messages) {
  record("setSources");
  std::lock_guard lock(mutex_);
  userInfoSource_ = std::move(userInfo);
  groupInfoSource_ = std::move(groupInfo);
  messageListener_ = std::move(messages);
}

// Does not bump connection_; it captures the current value and records it in relayConnection_ for
// the relay's connected event. With a relay client its answer is mapped to the callbacks; without
// one the outcome set by scriptConnect is played.
void IMKit::connect(const std::string& token, std::function<void(const std::string& userId)> onConnected,
                    std::function<void(int code)> onFailed, std::function<void()> onTokenIncorrect) {
  record("connect", {token});
  std::uint64_t connection = 0;
  {
    std::lock_guard lock(mutex_);
    connection = connection_;
    relayConnection_ = connection_;
  }
  if (auto client = relay()) {
    client->connect(token, [this, connection, onConnected = std::move(onConnected),
                            onFailed = std::move(onFailed),
                            onTokenIncorrect = std::move(onTokenIncorrect)](IMRelayClient::ConnectAnswer answer) {
      // Runs on the kit thread only if no disconnect or logout has ended this connection since.
      answerInConnection(connection, [answer = std::move(answer), onConnected, onFailed, onTokenIncorrect] {
        switch (answer.kind) {
          case IMRelayClient::ConnectAnswer::Kind::connected:
            if (onConnected) onConnected(answer.userId);
            break;
          case IMRelayClient::ConnectAnswer::Kind::failed:
            if (onFailed) onFailed(answer.code);
            break;
          case IMRelayClient::ConnectAnswer::Kind::tokenRefused:
            if (onTokenIncorrect) onTokenIncorrect();
            break;
        }
      });
    });
    return;
  }
  IMConnectOutcome outcome;
  {
    std::lock_guard lock(mutex_);
    outcome = connectOutcome_;
  }
  answerInConnection(connection, [this, connection, outcome = std::move(outcome), onConnected = std::move(onConnected),
                              onFailed = std::move(onFailed), onTokenIncorrect = std::move(onTokenIncorrect)] {
    switch (outcome.kind) {
      case IMConnectOutcome::Kind::connected:
        // The account is opened and the status set before onConnected, so the callback already
        // sees the restored history.
        openAccount(connection, outcome.userId);
        setStatus(IMConnectionStatus::connected);
        if (onConnected) onConnected(outcome.userId);
        break;
      case IMConnectOutcome::Kind::failed:
        setStatus(IMConnectionStatus::networkUnavailable);
        if (onFailed) onFailed(outcome.code);
        break;
      case IMConnectOutcome::Kind::tokenIncorrect:
        setStatus(IMConnectionStatus::tokenIncorrect);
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

// The entry is keyed by the userId argument, not by info.userId, and replaces any cached one
// before the change is posted.
void IMKit::refreshUserInfoCache(const IMUserInfo& info, const std::string& userId) {
  record("refreshUserInfoCache", {info.userId, info.name, info.portraitUri, userId});
  {
    std::lock_guard lock(mutex_);
    cache_[userId] = info;
  }
  postUserInfoChanged(userId);
}

// Adds the store's unread count to the per-type counts set with setUnreadCount, counting each type
// once even if listed twice. The sum is 64-bit and clamped: 5 plus a set count of 2147483647
// returns 2147483647.
std::int32_t IMKit::unreadCount(const std::vector<int>& conversationTypes) {
  std::vector<std::string> arguments;
  for (int type : conversationTypes) arguments.push_back(std::to_string(type));
  record("unreadCount", std::move(arguments));
  std::set<int> types(conversationTypes.begin(), conversationTypes.end());
  std::lock_guard lock(mutex_);
  std::int64_t total = store_.unreadCount(conversationTypes);
  for (int type : types) {
    auto it = unread_.find(type);
    if (it != unread_.end()) total += it->second;
  }
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(total, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

void IMKit::disconnect() {
  // sessionMutex_ is also held by each job of answerInConnection, so no connect answer runs while
  // a connection is being ended.
  std::lock_guard ending(sessionMutex_);
  record("disconnect");
  endConnection();
}

// keepPush changes only the recorded text; the work is the same as the other disconnect.
void IMKit::disconnect(bool keepPush) {
  std::lock_guard ending(sessionMutex_);
  record("disconnect", {keepPush ? "keepPush=true" : "keepPush=false"});
  endConnection();
}

// Ends the connection and signs out the relay, writes the account's unsaved changes to its file,
// then clears all account state. Bumping session_ makes received batches and user-info answers
// still in flight drop themselves.
void IMKit::logout() {
  std::lock_guard ending(sessionMutex_);
  record("logout");
  endConnection();
  if (auto client = relay()) client->signOut();
  // The account's last changes are kept before its conversations go, in one hold of
  // writeMutex_, so that no change comes between.
  std::lock_guard writing(writeMutex_);
  std::optional<Unkept> last;
  {
    std::lock_guard lock(mutex_);
    last = takeUnkept();
    accountFile_.clear();
    ++session_;
    currentUser_.reset();
    cache_.clear();
    unread_.clear();
    drafts_.clear();
    store_.clear();
    shown_.clear();
    muted_.reset();
    alertsRung_.clear();
  }
  writeKept(last);
}

// Runs with mutex_ held. Gives nothing when no account file is open yet or nothing changed since
// the last take, and marks the changes as kept before the write happens.
std::optional<IMKit::Unkept> IMKit::takeUnkept() {
  if (accountFile_.empty() || kept_ == changes_) return std::nullopt;
  kept_ = changes_;
  return Unkept{accountFile_, store_.kept()};
}

// Runs outside mutex_ but under writeMutex_; the account's folder is made private before the file
// is written whole.
void IMKit::writeKept(const std::optional<Unkept>& unkept) {
  if (!unkept) return;
  std::error_code failed = makePrivateFolder(unkept->file.parent_path());
  if (!failed) failed = writeFileAtomically(unkept->file, encodeConversations(unkept->conversations));
  // Kept in memory still; the next change tries again.
  if (failed) debugLog("instant messaging: cannot keep " + unkept->file.string() + ": " + failed.message());
}

// writeMutex_ is taken before mutex_ here, as in logout and openAccount; keeping that order
// wherever both are held avoids a deadlock.
void IMKit::keep() {
  std::lock_guard writing(writeMutex_);
  std::optional<Unkept> unkept;
  {
    std::lock_guard lock(mutex_);
    unkept = takeUnkept();
  }
  writeKept(unkept);
}

void IMKit::keepLater() {
  thread_.async([this] { keep(); });
}

namespace {

// The conversations kept in `file`: none when there is no file. A file that cannot be
// read as such is moved aside to "<file>.broken" and logged, so that the account starts
// afresh without its next change writing over what someone may still want to recover.
KeptConversations readKept(const std::filesystem::path& file) {
  std::error_code missing;
  // An error while checking is treated the same as a missing file.
  if (!std::filesystem::exists(file, missing)) return {};
  // Read at its size in one piece: a file of an earlier run may be tens of megabytes.
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  std::string text;
  // A file that cannot be opened or sized gets failbit, so it is moved aside like one that cannot
  // be decoded.
  if (const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1; size >= 0) {
    text.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    in.read(text.data(), static_cast<std::streamsize>(size));
  } else {
    in.setstate(std::ios::failbit);
  }
  std::optional<KeptConversations> kept;
  if (in) kept = decodeConversations(text);
  if (kept) return std::move(*kept);
  std::filesystem::path aside = file;
  aside += ".broken";
  std::error_code moved;
  std::filesystem::rename(file, aside, moved);
  debugLog("instant messaging: " + file.string() + " cannot be read; the account starts with no conversations" +
           (moved ? " (and it cannot be moved aside: " + moved.message() + ")" : ", it is kept as " + aside.string()));
  return {};
}

}  // namespace

// Loads the account's history once per file: it returns when the connection has ended, no
// documents folder is set, the user id is empty, or that file is already open. The file is read
// outside mutex_ and the connection checked again afterwards.
void IMKit::openAccount(std::uint64_t connection, const std::string& userId) {
  std::lock_guard writing(writeMutex_);
  std::filesystem::path file;
  {
    std::lock_guard lock(mutex_);
    if (connection != connection_ || documents_.empty() || userId.empty()) return;
    file = conversationFile(documents_, userId);
    if (file == accountFile_) return;
  }
  KeptConversations history = readKept(file);
  const bool restoredAny = !history.conversations.empty();
  std::optional<Unkept> previous;
  std::optional<Unkept> merged;
  {
    std::lock_guard lock(mutex_);
    if (connection != connection_) return;
    // Another account's conversations are kept in its own file, never merged.
    if (!accountFile_.empty()) {
      previous = takeUnkept();
      store_.clear();
    }
    // What the kit held before it knew whose it was comes after the history, and is
    // kept; so is a file that listed more conversations than are kept.
    const bool heldAny = !store_.empty();
    store_.restore(std::move(history.conversations));
    accountFile_ = std::move(file);
    ++changes_;
    // For example, a file that listed more than kConversationsKept conversations is rewritten so
    // it matches the trimmed store; otherwise the file already matches and kept_ is simply moved
    // up to changes_.
    if (heldAny || history.listed > IMConversationStore::kConversationsKept) {
      merged = takeUnkept();
    } else {
      kept_ = changes_;
    }
  }
  writeKept(previous);
  writeKept(merged);
  // Posted only when the history had conversations.
  if (restoredAny) postOnKitThread(kConversationsRestoredNotification);
}

std::uint64_t IMKit::session() const {
  std::lock_guard lock(mutex_);
  return session_;
}

std::uint64_t IMKit::connection() const {
  std::lock_guard lock(mutex_);
  return connection_;
}

// The answer runs on the kit thread under sessionMutex_, and only if connection_ has not moved
// since the connect that made it.
void IMKit::answerInConnection(std::uint64_t connection, std::function<void()> answer) {
  thread_.async([this, connection, answer = std::move(answer)] {
    std::lock_guard ending(sessionMutex_);
    if (connection == this->connection()) answer();
  });
}

// connection_ is bumped first so that queued answers are dropped. Then, on the kit thread, every
// message still sending is failed, kept, and posted one by one, and the status becomes
// unconnected.
void IMKit::endConnection() {
  {
    std::lock_guard lock(mutex_);
    ++connection_;
  }
  if (auto client = relay()) client->stop();
  thread_.async([this] {
    std::vector<IMMessage> failed;
    {
      std::lock_guard lock(mutex_);
      failed = store_.failSending();
      if (!failed.empty()) ++changes_;
    }
    keep();
    for (const IMMessage& message : failed) postSent(message);
    setStatus(IMConnectionStatus::unconnected);
  });
}

void IMKit::stop() {
  std::shared_ptr<IMRelayClient> client;
  {
    std::lock_guard lock(mutex_);
    // Moving the client out means relay() returns null afterwards, so later sends fail at once.
    client = std::move(relay_);
  }
  if (client) client->stop();
  thread_.stop();
  // What the dropped jobs of the kit's thread would have kept.
  keep();
}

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

// Played only by connect when no relay client is set.
void IMKit::scriptConnect(IMConnectOutcome outcome) {
  std::lock_guard lock(mutex_);
  connectOutcome_ = std::move(outcome);
}

// Replaces the count for that type; unreadCount adds it to the store's count.
void IMKit::setUnreadCount(int conversationType, std::int32_t count) {
  std::lock_guard lock(mutex_);
  unread_[conversationType] = count;
}

// The source is read under the lock and passed on weakly, so the kit thread locks it only when it
// asks.
std::future<std::optional<IMUserInfo>> IMKit::askUserInfo(const std::string& userId) {
  std::lock_guard lock(mutex_);
  return askOnKitThread<IMUserInfo>(userInfoSource_, userId);
}

std::future<std::optional<IMGroupInfo>> IMKit::askGroupInfo(const std::string& groupId) {
  std::lock_guard lock(mutex_);
  return askOnKitThread<IMGroupInfo>(groupInfoSource_, groupId);
}

// Does on the kit thread what a relay batch does: stores, keeps, and tells only a message that was
// not already restored.
void IMKit::deliverMessage(IMMessage message, int left) {
  thread_.async([this, message = std::move(message), left]() mutable {
    const std::optional<IMMessage> stored = storeReceived(std::move(message));
    keep();
    if (stored) tellReceived(*stored, left);
  });
}

void IMKit::waitUntilIdle() {
  // On the kit thread a wait would never end, since the queued job could not run until this one
  // returns.
  if (isKitThread()) return;
  std::promise<void> drained;
  auto done = drained.get_future();
  // The job refers to a local promise, which stays valid because this call waits until the job has
  // run.
  thread_.async([&drained] { drained.set_value(); });
  done.wait();
}

bool IMKit::waitForJobs(std::chrono::milliseconds limit) { return thread_.waitUntilIdle(limit); }

void IMKit::reset() {
  // Dropping the relay URL first leaves no relay client, and the wait lets queued kit-thread jobs
  // run before the state is cleared.
  setRelayURL("");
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
  store_.clear();
  accountFile_.clear();
  shown_.clear();
  muted_.reset();
  alertsRung_.clear();
  status_ = IMConnectionStatus::unconnected;
}

}  // namespace platform
