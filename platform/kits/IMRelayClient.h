#pragma once
// The kit's client of the message relay: a small protocol of our own over HTTP, which
// the sample server speaks. Every exchange carries the session's token in the header
// "Authorization: Bearer TOKEN" (never in the address); the relay knows which user and
// which session a token belongs to, and refuses any other with 401.
//
//   POST {relay}connect   form: resume (may be absent)
//        200 {"userId":"1001"}                    the token's user
//   POST {relay}send      form: type, target, text, clientId
//        200 {"sentTime":1797062400000}           the relay holds the message for the target
//        400                                      no message the relay carries (unknown
//                                                 target, empty or too long text)
//        507 {"error":"inbox full"}               the target's inbox is full; nothing was taken
//   GET  {relay}poll?after=N&wait=S
//        200 {"acked":A,"messages":[{"seq":7,"type":1,"target":"70001","sender":"70001",
//                          "kind":"text","text":"好的","source":"","sentTime":1797062400000}]}
//        503                                      too many polls are waiting: poll later
//   POST {relay}signout                           the token is revoked
//        200
//
// `{relay}` is the relay's address, ending in "/". What the relay promises:
// - A message it answers 200 to is delivered to each session of the target's user
//   exactly once, in the order the relay took it; it refuses (400, 507) rather than
//   drop one. A send carries a clientId; the relay answers a second send with the same
//   clientId from the same user as it answered the first and keeps one copy, so a send
//   whose answer was lost can be tried again.
// - A connect that names in "resume" another open session of the same user (the token
//   this installation last connected with) resumes it: that session ends and the
//   token's session goes on from its cursor, so a relaunch that signs in again holds
//   one session, not one more each time. A resume the relay cannot match is ignored.
// - Each session (each sign-in's token) has its own cursor. A poll's `after` is the
//   highest seq the session has taken: it acknowledges every message up to it, for
//   this session only. A message is forgotten once every session of its user has
//   acknowledged it. The answer's "acked" is what the relay now holds acknowledged
//   (never more than it has handed to this session, whatever `after` says), and
//   "messages" the next ones above it, oldest first, seq rising, in a bounded batch.
//   Cursors, seqs and messages outlive a restart of the relay when it keeps its state.
// - With nothing waiting the relay may hold a poll up to `wait` seconds before it
//   answers with an empty list; past its number of held polls it answers 503.
// - A message's "target" is the conversation from the receiver's side (for a private
//   message, its sender); "kind" is "text" or "contact" (a contact notification naming
//   its "source" user).
//
// What the client does: it connects, retrying every kRetryDelay while the relay cannot
// be reached, then polls without end until stopped (each poll a standing request,
// HttpRequest::standing); a failed or refused (503) poll waits
// kRetryDelay and polls again, and an empty poll the relay answered at once waits too, longer each time
// up to kLongestEmptyPollPause. It takes only what reads as a sane batch: a reply of
// more than kMaxJsonReplyBytes or nested deeper than kMaxJsonDepth is a failed poll, an
// item whose seq is not above the last one taken (starting from "acked") is skipped,
// and its next `after` is the last seq taken, or "acked" when it took none, so a seq
// the relay never meant cannot stop later ones. It sends one message at a time, in
// the order given, and tries a send the relay did not answer, or answered 5xx other
// than 507, again with the same clientId after each of IMRelayOptions::sendRetryDelays:
// by default until 15.5 s after the first try, long enough for the relay's server to
// restart, since a server that dies after taking a send and before answering has
// delivered it. A refused token ends it. signOut revokes the token: the relay refuses
// it from then on. With IMRelayOptions::keptIn, the token of the last connection the
// relay answered is kept in kSessionFile there and named in the next connect's
// "resume"; signOut forgets it.
//
// Its callbacks run on threads of its own or on the HTTP transport's: the owner hands
// them on.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "http/OwnTransfers.h"
#include "kits/IMMessage.h"

namespace platform {

// What an IMRelayClient is made with.
struct IMRelayOptions {
  // The documents folder, where IMRelayClient::kSessionFile is kept; empty: nothing is kept.
  std::filesystem::path keptIn;
  // The pauses before the second, third, ... try of a send.
  std::vector<std::chrono::milliseconds> sendRetryDelays{std::chrono::milliseconds(500), std::chrono::seconds(1),
                                                         std::chrono::seconds(2),       std::chrono::seconds(4),
                                                         std::chrono::seconds(4),       std::chrono::seconds(4)};
};

class IMRelayClient {
 public:
  static constexpr std::chrono::milliseconds kRetryDelay{2000};
  static constexpr int kPollWaitSeconds = 3;
  static constexpr std::chrono::milliseconds kExchangeTimeout{8000};
  static constexpr const char* kSessionFile = "relay-session";
  static constexpr std::chrono::milliseconds kFirstEmptyPollPause{100};
  static constexpr std::chrono::milliseconds kLongestEmptyPollPause{1000};

  // The first answer to connecting.
  struct ConnectAnswer {
    enum class Kind { connected, failed, tokenRefused };
    Kind kind = Kind::failed;
    std::string userId;  // connected
    int code = 0;        // failed: the HTTP status, or -1 when nothing came back
  };

  using Options = IMRelayOptions;

  struct Events {
    std::function<void(IMConnectionStatus)> status;
    // The relay took a connect: the token's user, also when connect's `answer` told a
    // failure first. On the polling thread, before its first poll.
    std::function<void(const std::string& userId)> connected;
    // Received messages in the relay's order (kind, target, sender, text, sentTime set).
    std::function<void(std::vector<IMMessage>)> messages;
  };

  IMRelayClient(std::string relayURL, Events events, Options options = {});
  // Stops.
  ~IMRelayClient();
  IMRelayClient(const IMRelayClient&) = delete;
  IMRelayClient& operator=(const IMRelayClient&) = delete;

  // Connects with `token` and then polls. `answer` runs once, with the first outcome.
  // A connect with the token of the connection before goes on from what that one took.
  void connect(std::string token, std::function<void(ConnectAnswer)> answer);
  // Queues a text message behind the ones before it; `done` runs once: true with the
  // relay's time stamp when the relay took it, false when it could not be reached or
  // refused it. Without a connection it runs at once with false.
  void send(const IMMessage& message, std::function<void(bool taken, std::int64_t sentTime)> done);
  // Ends the connection: no callback runs once this returns, and queued sends are
  // dropped without their `done`.
  void stop();
  // Stops, then tells the relay to revoke the last connection's token, on a thread of
  // its own; a connect meanwhile waits for that first. Nothing reports back.
  void signOut();

 private:
  struct PendingSend {
    IMMessage message;
    std::string clientId;
    std::function<void(bool, std::int64_t)> done;
  };

  void run(std::string token, std::function<void(ConnectAnswer)> answer);
  // Sends each queued revocation once; false when stopped meanwhile.
  bool revokeSignedOut();
  // The token kept in kSessionFile; empty when none is kept.
  std::string keptToken() const;
  void keepToken(const std::string& token) const;
  void poll(const std::string& token);
  void sendInTurn(const std::string& token);
  // One send, tried again as the header says; none when stopped meanwhile.
  std::optional<std::pair<bool, std::int64_t>> deliver(const std::string& token, const PendingSend& send);
  HttpRequest request(const std::string& path, const std::string& token) const;
  // Sends and waits for the reply; none when stopped meanwhile, and nothing is sent once
  // stop() has begun.
  std::optional<HttpReply> exchange(HttpRequest request);
  // Waits `delay`; false when stopped meanwhile.
  bool pause(std::chrono::milliseconds delay);
  void tell(IMConnectionStatus status);
  void joinThreads();

  const std::string relayURL_;
  const Events events_;
  const Options options_;
  const std::string clientIdPrefix_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::string token_;           // the connection's; empty when stopped
  std::string signedInToken_;   // the last connection's, for signOut
  std::deque<std::string> revocations_;
  std::string cursorToken_;     // the token `after_` belongs to
  std::int64_t after_ = 0;
  std::deque<PendingSend> sends_;
  std::uint64_t sendsMade_ = 0;
  bool stopping_ = false;
  OwnTransfers transfers_;
  // Last: they end before the rest goes.
  std::thread sender_;
  std::thread thread_;
};

// The messages of a poll's reply body that read as sane above the relay's "acked"
// (`after` when the body has none), and the cursor the next poll sends: the highest
// seq taken, else that "acked". None when the body is no such JSON object, is larger
// than kMaxJsonReplyBytes or nests deeper than kMaxJsonDepth.
struct IMRelayBatch {
  std::vector<IMMessage> messages;
  std::int64_t lastSeq = 0;
};
std::optional<IMRelayBatch> readRelayBatch(const std::string& body, std::int64_t after);

}  // namespace platform
