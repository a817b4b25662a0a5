#pragma once
// The message relay the app's instant-messaging kit connects to (the protocol and its
// promises are in platform/kits/IMRelayClient.h). Each sign-in opens a session with a
// fresh random token (openSession); a session signs out (its token is then refused) or
// ends once it has not been heard from for RelayLimits::sessionIdle. Each account has an
// inbox, numbered from 1 in the order the relay takes its messages; each session has
// its own cursor in it, and a message goes once every session of the account has
// acknowledged it (with no session open, it waits for the next sign-in).
//
// A quit app never signs out, and its next launch signs in again: left alone, each
// relaunch would leave one more session holding the inbox for up to sessionIdle. Two
// things keep that from filling it:
// - A connect that names the installation's previous token ("resume") folds that
//   session into the new one, which goes on from its cursor: one session per
//   installation, whatever the number of relaunches, and nothing handed twice.
// - A session not heard from for holdIdle is not being read. When an inbox is full,
//   the messages that every session heard from within holdIdle has acknowledged go, and
//   the quiet sessions' cursors skip past them; so a session left behind by a crash, or
//   by another installation that stopped reading, costs its own messages only when the
//   inbox is full, and never the messages of the sessions that read. holdIdle is long
//   beside the pauses of a reading client (a poll waits at most maxWait, and one that
//   fails is tried again within seconds), and only a full inbox asks for it, so an app
//   read now and then still gets everything while there is room. With no session read
//   recently, nothing goes: the inbox is full of unread messages and a send is refused.
//
// A text sent to another account waits in that account's inbox; a text sent to a
// parent of the sample kindergarten is answered by the parent a moment later
// (replyDelay) with a short reply in the sender's inbox, while that inbox has room for
// it. At the first start each account's inbox holds the messages SampleChats gives it.
// When the sample data is kept in a folder, the relay keeps its state there too
// ("relay.json", written whole after every change), and a restart goes on from it.
//
// Bounded: a text longer than textBytes is refused, and so is a send to an inbox that
// holds inboxMessages messages or inboxBytes of text (the sender is told, nothing is
// dropped); a poll hands out at most batchMessages messages and batchBytes of text; at
// most waitingPolls polls wait at a time, and one more that would wait is told to come
// back later, so the server's workers stay free for the main API.
//
// Thread-safe: every call may come from another server worker; a poll waits (up to its
// `wait`, at most maxWait) on a condition the other calls wake.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <string>

#include "ChatSessions.h"
#include "RelayState.h"
#include "SampleData.h"

namespace sampleserver {

struct RelayLimits {
  std::size_t textBytes = 4 * 1024;
  std::size_t inboxMessages = 200;
  std::size_t inboxBytes = 256 * 1024;
  std::size_t batchMessages = 50;
  std::size_t batchBytes = 64 * 1024;
  std::size_t waitingPolls = 8;
  std::size_t rememberedSends = 64;  // per user, for telling a retry from a new send
  std::chrono::seconds maxWait{4};
  std::chrono::milliseconds replyDelay{1500};
  std::chrono::milliseconds sessionIdle = std::chrono::minutes(30);
  std::chrono::milliseconds holdIdle = std::chrono::minutes(1);
};

class MessageRelay : public ChatSessions {
 public:
  enum class Refusal { token, message, inboxFull, busy };

  struct SendAnswer {
    std::optional<Refusal> refused;
    std::int64_t sentTime = 0;  // taken: milliseconds since 1970
  };
  struct PollAnswer {
    std::optional<Refusal> refused;
    Json batch;  // {"acked":A,"messages":[…]}
  };

  // Throws SampleDataError when the kept relay state does not load.
  explicit MessageRelay(const SampleData& data, RelayLimits limits = {});

  std::string openSession(const std::string& userId) override;
  // The user of a session's token; none for a token no open session holds. A `resumed`
  // token of another open session of that user ends that session, and the token's
  // session goes on from its cursor.
  std::optional<std::string> connect(const std::string& token, const std::string& resumed = "");
  // Ends the token's session; false when no open session holds it.
  bool signOut(const std::string& token);

  // Takes a private text from the token's user for `target`. Refused: `token`, or
  // `message` when the target is nobody the relay knows, the type is not private (1),
  // the text is empty or too long; `inboxFull`. A `clientId` the user sent before
  // (not empty) is answered as it was then, and nothing more is taken.
  SendAnswer send(const std::string& token, int type, const std::string& target, const std::string& text,
                  const std::string& clientId);

  // Acknowledges up to `after` for the token's session and answers the messages above
  // what it holds acknowledged, waiting up to `wait` while there are none. Refused:
  // `token`, or `busy` when it would wait and waitingPolls are waiting already.
  PollAnswer poll(const std::string& token, std::int64_t after, std::chrono::milliseconds wait);

  // Wakes every waiting poll, which answers at once; later polls do not wait.
  void close();

 private:
  static Json textMessage(const std::string& from, const std::string& text);
  std::string randomToken();
  bool hasRoomLocked(const std::string& user, std::size_t textBytes) const;
  // hasRoomLocked, after letting go what only quiet sessions still hold when it has none.
  bool makeRoomLocked(const std::string& user, std::size_t textBytes, RelayClock::time_point now);
  // Forgets the messages every session heard from within holdIdle has acknowledged, and
  // moves the other sessions' cursors past them; false when there was none to forget.
  bool releaseFromQuietLocked(const std::string& user, RelayClock::time_point now);
  void forgetUpToLocked(RelayInbox& inbox, std::int64_t seq);
  void deliverLocked(const std::string& user, Json message);
  // Moves the answers that are due into their inboxes; the time the next one is due.
  std::optional<RelayClock::time_point> releaseDueLocked(RelayClock::time_point now);
  // Ends the sessions not heard from for too long and lets their messages go.
  void endIdleSessionsLocked(RelayClock::time_point now);
  // Forgets the user's messages that every open session has acknowledged.
  void forgetAcknowledgedLocked(const std::string& user);
  void rememberSendLocked(const std::string& user, const std::string& clientId, std::int64_t sentTime);
  std::string replyOf(const std::string& parentId);
  void keepLocked();

  const RelayLimits limits_;
  const std::optional<std::filesystem::path> keptIn_;
  std::set<std::string> accounts_;
  std::set<std::string> parents_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::mt19937_64 random_;
  RelayState state_;
  std::map<std::string, std::size_t> answered_;  // parent id -> replies given
  std::size_t waitingPolls_ = 0;
  bool closed_ = false;
};

}  // namespace sampleserver
