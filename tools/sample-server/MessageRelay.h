#pragma once
// The message relay the app's instant-messaging kit connects to (the protocol is
// documented in platform/kits/IMRelayClient.h): each account's token stands for its
// user (a teacher's teacher_id, a director's directer_id), and each user has an inbox
// that polls empty. A text sent to another account waits in that account's inbox; a
// text sent to a parent of the sample kindergarten is answered by the parent, a moment
// later (kReplyDelay unless told otherwise), with a short reply in the sender's inbox. At start each
// account's inbox holds the messages SampleChats gives it.
//
// Thread-safe: every call may come from another server worker; a poll waits (up to its
// `wait`, at most kMaxWait) on a condition the other calls wake.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "SampleData.h"

namespace sampleserver {

class MessageRelay {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds kReplyDelay{1500};
  static constexpr std::chrono::seconds kMaxWait{4};

  explicit MessageRelay(const SampleData& data, std::chrono::milliseconds replyDelay = kReplyDelay);

  // The token's user id; none for a token no account holds.
  std::optional<std::string> userOf(const std::string& token) const;

  // Puts a text from `sender` into the inbox of `target`; false when the target is
  // nobody the relay knows, the type is not private (1) or the text is empty.
  bool send(const std::string& sender, int type, const std::string& target, const std::string& text);

  // The messages for `user` above `after`, as the poll's JSON object; waits up to
  // `wait` while there are none. The messages up to `after` are forgotten.
  Json poll(const std::string& user, std::int64_t after, std::chrono::milliseconds wait);

  // Wakes every waiting poll, which answers at once; later polls do not wait.
  void close();

 private:
  struct Waiting {
    std::int64_t seq = 0;
    Json message;  // without "seq"
  };
  struct Due {
    Clock::time_point at;
    std::string user;
    Json message;
  };
  struct Inbox {
    std::deque<Waiting> messages;
    std::int64_t lastSeq = 0;
  };

  static Json textMessage(const std::string& from, const std::string& text);
  void deliverLocked(const std::string& user, Json message);
  // Moves the answers that are due into their inboxes; the time the next one is due.
  std::optional<Clock::time_point> releaseDueLocked(Clock::time_point now);
  std::string replyOf(const std::string& parentId);

  const std::chrono::milliseconds replyDelay_;
  std::map<std::string, std::string> users_;  // token -> user id
  std::set<std::string> accounts_;            // user ids that hold a token
  std::set<std::string> parents_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::map<std::string, Inbox> inboxes_;
  std::vector<Due> due_;
  std::map<std::string, std::size_t> answered_;  // parent id -> replies given
  bool closed_ = false;
};

}  // namespace sampleserver
