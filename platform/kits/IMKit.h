#pragma once
// The instant-messaging kit as the app sees it: started with an app key, connected
// with the session's token, told who the current user is, asked for unread counts,
// disconnected and logged out at sign-out. It asks the app's user-info source for
// users it holds no entry for, from a thread of its own.
//
// Headless, the kit records every call in order and lets a test script what the
// service would answer: the outcome of a connect, the unread counts, and the moments
// the kit asks its sources or hears a message.

#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/TaskQueues.h"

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

struct IMMessage {
  int conversationType = 0;
  std::string targetId;
  std::string senderUserId;
  std::string text;
};

// The kit's conversation types.
namespace IMConversation {
constexpr int privateChat = 1;
constexpr int discussion = 2;
constexpr int group = 3;
constexpr int system = 6;
constexpr int appService = 7;
constexpr int publicService = 8;
}  // namespace IMConversation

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
  // Exactly one of the three runs, on the kit's own thread.
  void connect(const std::string& token, std::function<void(const std::string& userId)> onConnected,
               std::function<void(int code)> onFailed, std::function<void()> onTokenIncorrect);
  void setCurrentUserInfo(const IMUserInfo& info);
  void refreshUserInfoCache(const IMUserInfo& info, const std::string& userId);
  // The unread messages over the given conversation types (each type counted once).
  std::int32_t unreadCount(const std::vector<int>& conversationTypes);
  // A conversation's saved input text ("" when none); an empty text clears it.
  std::string draft(int conversationType, const std::string& targetId) const;
  void saveDraft(int conversationType, const std::string& targetId, const std::string& text);
  // Recorded: "clearMessagesUnreadStatus(1,p1)", "sendMessage(1,p1,hello)".
  void clearMessagesUnreadStatus(int conversationType, const std::string& targetId);
  void sendMessage(int conversationType, const std::string& targetId, const std::string& text);
  void disconnect();
  void disconnect(bool keepPush);
  void logout();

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
  // Hands a message to the listener on the kit's thread.
  void deliverMessage(IMMessage message, int left = 0);
  // Returns once the kit's thread has run everything handed to it so far.
  void waitUntilIdle();
  // Waits until idle, then forgets every call, script, source and entry.
  void reset();

 private:
  void record(std::string operation, std::vector<std::string> arguments = {});

  mutable std::mutex mutex_;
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
  // Last member: its thread stops before the state above goes away.
  TaskThreads thread_{1};
};

}  // namespace platform
