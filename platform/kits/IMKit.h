#pragma once
// The instant-messaging kit as the app sees it: started with an app key, connected
// with the session's token, told who the current user is, asked for unread counts,
// disconnected and logged out at sign-out. It asks the app's user-info source for
// users it holds no entry for, from a thread of its own.
//
// It holds the conversations and their messages (IMConversationStore). With a relay
// address set (setRelayURL), connect reaches the message relay of IMRelayClient.h: sent
// text messages go to the relay and the relay's messages come in, and logout has the
// relay revoke the connection's token.
// A sent message enters its conversation at once as `sending`, and becomes `sent`
// when the relay takes it or `failed` when the relay cannot be reached (at once when
// no relay is set or the kit is not connected; pending ones at a disconnect).
//
// With a documents folder (setRelayURL's options), it keeps each account's
// conversations there, in a file of the user's own (IMConversationFile.h), the
// IMConversationStore::kConversationsKept most recently active of them. The file is
// read when a connect is answered with the user's id, unless that connection has ended
// by then, and kConversationsRestoredNotification tells what it brought; what the kit
// held before goes after it, and a message it left `sending` reads `failed`. A message
// the relay hands again (the last run took it and ended before acknowledging it) is
// already there and is dropped. It is written after each change: a batch from the
// relay before the relay client's next poll acknowledges it, on the polling thread; a
// change made by a call (a send, a read, a removal) from the kit's own thread, never
// the caller's; what is still unwritten at logout and stop, on the calling thread.
// logout empties the memory and keeps the file, so the same account finds its
// conversations when it signs in again and another finds only its own. A file it
// cannot read is logged and moved aside (".broken") rather than written over, so that
// nothing someone might recover is lost, and the account starts with none. Without a folder (tests) the conversations
// live in memory only.
//
// Threads: the kit's own thread delivers every received message (the delivery
// thread): once the message is stored (a relay's on the polling thread), it tells the
// listener and posts kReceivedMessageNotification there; it runs the jobs given to
// dispatch (the conversation list's re-reads), and posts the kit's other notifications.
// Every call is safe from any thread. A listener or source the kit's thread locked is
// let go on the user-interface thread, where the app's objects must end.
//
// Without a relay the kit is a recorder a test scripts: every call is recorded in
// order, a connect answers what scriptConnect says, and deliverMessage hands a message
// in as the relay would.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <set>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/NotificationCenter.h"
#include "core/TaskQueues.h"
#include "kits/IMConversationStore.h"
#include "kits/IMMessage.h"
#include "kits/IMRelayClient.h"

namespace platform {

struct IMUserInfo {
  std::string userId;
  std::string name;
  std::string portraitUri;
  bool operator==(const IMUserInfo&) const = default;
};

struct IMGroupInfo {
  std::string groupId;
  std::string name;
  std::string portraitUri;
  bool operator==(const IMGroupInfo&) const = default;
};

class IMUserInfoSource {
 public:
  virtual ~IMUserInfoSource() = default;
  // Asked for a user the kit holds no entry for, possibly on the kit's own thread.
  // Complete once, with the entry or with none for an unknown user.
  virtual void getUserInfo(const std::string& userId, std::function<void(std::optional<IMUserInfo>)> completion) = 0;
};

class IMGroupInfoSource {
 public:
  virtual ~IMGroupInfoSource() = default;
  // As getUserInfo, for a group.
  virtual void getGroupInfo(const std::string& groupId, std::function<void(std::optional<IMGroupInfo>)> completion) = 0;
};

class IMReceiveMessageListener {
 public:
  virtual ~IMReceiveMessageListener() = default;
  // Called on the kit's own thread; `left` is how many messages are still to come.
  virtual void onReceived(const IMMessage& message, int left) = 0;
};

// What the service answers to a connect.
struct IMConnectOutcome {
  enum class Kind { connected, failed, tokenIncorrect };
  Kind kind = Kind::connected;
  std::string userId;  // connected
  int code = 0;        // failed

  static IMConnectOutcome connectedAs(std::string userId) { return {Kind::connected, std::move(userId), 0}; }
  static IMConnectOutcome failedWith(int code) { return {Kind::failed, {}, code}; }
  static IMConnectOutcome tokenRefused() { return {Kind::tokenIncorrect, {}, 0}; }
};

// One recorded call: "disconnect", "disconnect(keepPush=true)", "connect(tok)".
struct IMKitCall {
  std::string operation;
  std::vector<std::string> arguments;
  std::string text() const;
};

class IMKit {
 public:
  // Posted on the delivery thread, object: the kit. userInfo "message" (IMMessage, as
  // stored) and "left" (int: how many messages of the batch are still to come).
  static constexpr const char* kReceivedMessageNotification = "IMKitReceivedMessage";
  // A sent message was stored or changed its status; userInfo "message" (IMMessage).
  static constexpr const char* kSentMessageNotification = "IMKitSentMessage";
  // The connection changed; userInfo "status" (IMConnectionStatus).
  static constexpr const char* kConnectionStatusNotification = "IMKitConnectionStatus";
  // An account's kept conversations were taken in (a connect opened the account and
  // its file held some): the conversations and their unread counts changed. Posted on
  // the kit's thread, before the connection's connected state.
  static constexpr const char* kConversationsRestoredNotification = "IMKitConversationsRestored";
  // The discussions changed and a list of them should be read again.
  static constexpr const char* kDiscussionListReloadNotification = "IMKitDiscussionListReload";
  // The kit's entry for a user came or changed (refreshUserInfoCache, or a source that
  // answered after userInfo returned); userInfo "userId" (std::string). Whatever shows
  // that user's name draws it again.
  static constexpr const char* kUserInfoChangedNotification = "IMKitUserInfoChanged";

  // The most calls and alerts the kit remembers: past it the older half is forgotten.
  static constexpr std::size_t kLogLimit = 2000;

  static IMKit& shared();

  IMKit();
  ~IMKit();
  IMKit(const IMKit&) = delete;
  IMKit& operator=(const IMKit&) = delete;

  // The app's side.
  void start(const std::string& appKey);
  // All three are held weakly.
  void setSources(std::weak_ptr<IMUserInfoSource> userInfo, std::weak_ptr<IMGroupInfoSource> groupInfo,
                  std::weak_ptr<IMReceiveMessageListener> messages);
  // The relay's address, ending in "/"; "" (the default) for none. `options` say where
  // the relay client keeps its last session and the kit the accounts' conversations
  // (the documents folder, so that a relaunch resumes them; set before connecting), and
  // how long the relay client tries a send (IMRelayClient.h).
  void setRelayURL(std::string url, IMRelayClient::Options options = {});
  std::string relayURL() const;
  // At most one of the three runs, on the kit's own thread: with a relay, once the
  // relay first answers (the kit keeps trying while it cannot be reached); else as
  // scripted. None runs when a disconnect or logout comes first.
  void connect(const std::string& token, std::function<void(const std::string& userId)> onConnected,
               std::function<void(int code)> onFailed, std::function<void()> onTokenIncorrect);
  void setCurrentUserInfo(const IMUserInfo& info);
  void refreshUserInfoCache(const IMUserInfo& info, const std::string& userId);
  IMConnectionStatus connectionStatus() const;
  // The unread messages over the given conversation types (each type counted once):
  // the stored conversations' and the scripted counts.
  std::int32_t unreadCount(const std::vector<int>& conversationTypes);
  // The stored conversations of the given types, the most recently active first.
  std::vector<IMConversationRecord> conversationList(const std::vector<int>& conversationTypes) const;
  // A conversation's messages, oldest first.
  std::vector<IMMessage> messages(int conversationType, const std::string& targetId) const;
  // Recorded: "removeConversation(6,p1)". False when there was none.
  bool removeConversation(int conversationType, const std::string& targetId);
  // A shown conversation's arriving messages are not counted unread.
  void setConversationShown(int conversationType, const std::string& targetId, bool shown);
  // While muted, a message arriving in that conversation rings no alert; one
  // conversation at most is muted at a time.
  void setAlertMuted(int conversationType, const std::string& targetId, bool muted);
  // The conversations ("1,p1") whose arriving messages rang the alert, in order; like
  // the recorded calls, the newest kLogLimit at most.
  std::vector<std::string> alertsRung() const;
  // The kit's entry for a user: the current user's or a cached one, else the user-info
  // source's answer when it answers at once; none otherwise. A source's answer is
  // cached; one that comes later posts kUserInfoChangedNotification.
  std::optional<IMUserInfo> userInfo(const std::string& userId);
  // Runs `job` on the kit's own thread.
  void dispatch(std::function<void()> job);
  // Waits until no job is queued on the kit's thread or running there, at most `limit`;
  // false on time-out. What the kit waits for on other threads (the relay's answers, a
  // poll) is no job of its thread until it is handed over.
  bool waitForJobs(std::chrono::milliseconds limit);
  // Posts kDiscussionListReloadNotification on the kit's own thread.
  void notifyDiscussionListReload();
  // A conversation's saved input text ("" when none); an empty text clears it.
  std::string draft(int conversationType, const std::string& targetId) const;
  void saveDraft(int conversationType, const std::string& targetId, const std::string& text);
  // Recorded: "clearMessagesUnreadStatus(1,p1)", "sendMessage(1,p1,hello)".
  void clearMessagesUnreadStatus(int conversationType, const std::string& targetId);
  // Stores a text message from the current user as `sending` and sends it; returns
  // the stored message.
  IMMessage sendMessage(int conversationType, const std::string& targetId, const std::string& text);
  // Both end the relay's connection and keep the session. A connect that answers later
  // runs none of its callbacks: what the caller sees of the kit's calls and state once
  // this returns is the answer's whole effect or nothing of it.
  void disconnect();
  void disconnect(bool keepPush);
  // Ends the session wholly: the connection, then everything of the signed-in account
  // held in memory (conversations and their messages, drafts, unread counts, cached user
  // entries, the current user, the alert log); its kept conversations stay in its file. Whatever the ended session still had on its way
  // changes nothing once this returns: a connect that answers later runs none of its
  // callbacks, and messages the relay handed over before are dropped.
  void logout();
  // At the end of the process: the relay stops, the kit's thread drops the jobs it has
  // not begun and is joined, and what is still unwritten of the account is kept. Nothing
  // of the kit runs on another thread after it returns, and nothing given to the kit
  // later runs at all.
  void stop();

  // What a test reads.
  std::vector<IMKitCall> calls() const;
  std::vector<std::string> callTexts() const;
  std::optional<std::string> appKey() const;
  std::optional<IMUserInfo> currentUserInfo() const;
  std::optional<IMUserInfo> cachedUserInfo(const std::string& userId) const;
  // True on the kit's own thread.
  bool isKitThread() const;

  // What a test scripts.
  // The outcome of every later connect; until set, connects succeed with an empty id.
  void scriptConnect(IMConnectOutcome outcome);
  void setUnreadCount(int conversationType, std::int32_t count);
  // Asks the source from the kit's thread. The future holds the completion's answer
  // (none at once when no source is set); it throws std::future_error when the
  // source drops the completion without calling it.
  std::future<std::optional<IMUserInfo>> askUserInfo(const std::string& userId);
  std::future<std::optional<IMGroupInfo>> askGroupInfo(const std::string& groupId);
  // Hands a message in on the kit's thread, as the relay does: stored, told to the
  // listener, posted.
  void deliverMessage(IMMessage message, int left = 0);
  // Returns once the kit's thread has run everything handed to it so far.
  void waitUntilIdle();
  // Waits until idle, drops the relay and the documents folder, then forgets every
  // call, script, source, entry and conversation.
  void reset();

 private:
  using ConversationKey = std::pair<int, std::string>;

  void record(std::string operation, std::vector<std::string> arguments = {});
  // The one way the kit asks a source: on the calling thread, the source held while it
  // is asked and let go on the user-interface thread; `completion` gets none when no
  // source is set.
  template <class Info, class Source>
  static void askSource(const std::weak_ptr<Source>& weakSource, const std::string& id,
                        std::function<void(std::optional<Info>)> completion);
  // askSource from the kit's thread, the answer in a future.
  template <class Info, class Source>
  std::future<std::optional<Info>> askOnKitThread(const std::weak_ptr<Source>& weakSource, const std::string& id);
  void postUserInfoChanged(const std::string& userId);
  // Stores a received message and returns the stored copy; none for one restored from
  // the account's file, which the relay handed again.
  std::optional<IMMessage> storeReceived(IMMessage message);
  // On the kit's thread: the listener and kReceivedMessageNotification.
  void tellReceived(const IMMessage& message, int left);
  // On the kit's thread.
  void setStatus(IMConnectionStatus status);
  void postSent(const IMMessage& message);
  // Posts at once on the kit's thread, else from a job given to it.
  void postOnKitThread(const char* name, UserInfo userInfo = {});
  void sendResult(std::int64_t messageId, bool taken, std::int64_t sentTime);
  std::shared_ptr<IMRelayClient> relay() const;
  // Ends the relay's connection; pending sends fail. Called holding sessionMutex_.
  void endConnection();
  std::uint64_t session() const;
  std::uint64_t connection() const;
  // Runs `answer` on the kit's thread unless the connection `connection` has ended by then.
  void answerInConnection(std::uint64_t connection, std::function<void()> answer);

  // The store's state not yet kept in the account's file.
  struct Unkept {
    std::filesystem::path file;
    std::vector<IMConversationStore::Kept> conversations;
  };
  // Holding mutex_: the state to write, none when the file holds it already or no
  // account is open; from then on it counts as kept.
  std::optional<Unkept> takeUnkept();
  // Holding writeMutex_ (not mutex_): writes what takeUnkept gave.
  void writeKept(const std::optional<Unkept>& unkept);
  // Keeps the store's changes in the account's file, on the calling thread.
  void keep();
  // Keeps them from the kit's thread: for the calls that may come on the user-interface
  // thread.
  void keepLater();
  // The connection's user is `userId`: the store takes in that account's kept
  // conversations, unless the connection has ended or the account is open already.
  void openAccount(std::uint64_t connection, const std::string& userId);

  // Held while a connect's answer runs and while a disconnect or logout records itself
  // and ends the connection, so the two never interleave; recursive, as an answer may
  // sign out.
  std::recursive_mutex sessionMutex_;
  // Held from taking the state to keep until it is written (before mutex_), so that
  // the writes of several threads land in the order of the changes.
  std::mutex writeMutex_;
  mutable std::mutex mutex_;
  // Counts the sessions ended; what was started in an earlier one is dropped.
  std::uint64_t session_ = 0;
  // Counts the connections ended (disconnect, logout); an earlier one's answer is dropped.
  std::uint64_t connection_ = 0;
  // The connection the relay's last connect belongs to.
  std::uint64_t relayConnection_ = 0;
  std::vector<IMKitCall> calls_;
  std::optional<std::string> appKey_;
  std::weak_ptr<IMUserInfoSource> userInfoSource_;
  std::weak_ptr<IMGroupInfoSource> groupInfoSource_;
  std::weak_ptr<IMReceiveMessageListener> messageListener_;
  std::optional<IMUserInfo> currentUser_;
  std::map<std::string, IMUserInfo> cache_;
  std::map<int, std::int32_t> unread_;
  std::map<std::pair<int, std::string>, std::string> drafts_;
  IMConnectOutcome connectOutcome_;
  IMConversationStore store_;
  // The documents folder (setRelayURL's options); empty: the conversations live in memory only.
  std::filesystem::path documents_;
  // The file of the account the store holds; empty when none is open.
  std::filesystem::path accountFile_;
  // The store's changes counted, and how many of them the file holds.
  std::uint64_t changes_ = 0;
  std::uint64_t kept_ = 0;
  std::set<ConversationKey> shown_;
  std::optional<ConversationKey> muted_;
  std::vector<std::string> alertsRung_;
  IMConnectionStatus status_ = IMConnectionStatus::unconnected;
  std::string relayURL_;
  // Its thread stops before the state above goes away.
  TaskThreads thread_{1};
  // Goes first: no relay callback runs once it is gone.
  std::shared_ptr<IMRelayClient> relay_;
};

}  // namespace platform
