#pragma once
// The kit's client of the message relay: a small protocol of our own over HTTP, which
// the sample server speaks. Every exchange carries the session's token; the relay
// knows which user a token belongs to.
//
//   POST {relay}connect   form: token
//        200 {"userId":"1001"}                    the token's user
//        401                                      the token is refused
//   POST {relay}send      form: token, type, target, text
//        200 {"sentTime":1797062400000}           the relay holds the message for the target
//        401                                      the token is refused
//   GET  {relay}poll?token=T&after=N&wait=S
//        200 {"messages":[{"seq":7,"type":1,"target":"70001","sender":"70001",
//                          "kind":"text","text":"好的","source":"","sentTime":1797062400000}]}
//        401                                      the token is refused
//
// `{relay}` is the relay's address, ending in "/". A poll answers with the messages for
// the token's user whose "seq" is above `after`, oldest first; the relay forgets those
// up to `after`, so the client's `after` (its last seq, 0 at first) acknowledges them.
// With nothing waiting the relay may hold a poll up to `wait` seconds before it answers
// with an empty list. A message's "target" is the conversation from the receiver's side
// (for a private message, its sender); "kind" is "text" or "contact" (a contact
// notification naming its "source" user). An item without "seq" or "sender" is skipped.
//
// The client connects, retrying every kRetryDelay while the relay cannot be reached,
// then polls without end until stopped; a failed poll waits kRetryDelay and polls again.
// A refused token ends it. Its callbacks run on a thread of its own or on the HTTP
// transport's: the owner hands them on.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "http/OwnTransfers.h"
#include "kits/IMMessage.h"

namespace platform {

class IMRelayClient {
 public:
  static constexpr std::chrono::milliseconds kRetryDelay{2000};
  static constexpr int kPollWaitSeconds = 3;
  static constexpr std::chrono::milliseconds kExchangeTimeout{8000};

  // The first answer to connecting.
  struct ConnectAnswer {
    enum class Kind { connected, failed, tokenRefused };
    Kind kind = Kind::failed;
    std::string userId;  // connected
    int code = 0;        // failed: the HTTP status, or -1 when nothing came back
  };

  struct Events {
    std::function<void(IMConnectionStatus)> status;
    // Received messages in the relay's order (kind, target, sender, text, sentTime set).
    std::function<void(std::vector<IMMessage>)> messages;
  };

  IMRelayClient(std::string relayURL, Events events);
  // Stops.
  ~IMRelayClient();
  IMRelayClient(const IMRelayClient&) = delete;
  IMRelayClient& operator=(const IMRelayClient&) = delete;

  // Connects with `token` and then polls. `answer` runs once, with the first outcome.
  void connect(std::string token, std::function<void(ConnectAnswer)> answer);
  // Sends a text message; `done` runs once: true with the relay's time stamp when the
  // relay took it, false when it could not be reached or refused it.
  void send(const IMMessage& message, std::function<void(bool taken, std::int64_t sentTime)> done);
  // Ends the connection: no callback runs once this returns.
  void stop();

 private:
  void run(std::string token, std::function<void(ConnectAnswer)> answer);
  // Sends and waits for the reply; none when stopped meanwhile.
  std::optional<HttpReply> exchange(HttpRequest request);
  // Waits `delay`; false when stopped meanwhile.
  bool pause(std::chrono::milliseconds delay);
  void tell(IMConnectionStatus status);

  const std::string relayURL_;
  const Events events_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::optional<HttpReply> reply_;
  std::string token_;
  bool stopping_ = false;
  OwnTransfers transfers_;
  std::thread thread_;  // last: it ends before the rest goes
};

// The messages of a poll's reply body and the highest seq among them (`after` when
// none); none when the body is no such JSON object.
struct IMRelayBatch {
  std::vector<IMMessage> messages;
  std::int64_t lastSeq = 0;
};
std::optional<IMRelayBatch> readRelayBatch(const std::string& body, std::int64_t after);

}  // namespace platform
