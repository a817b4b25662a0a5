#pragma once
// What the message relay holds, and its JSON form as kept in a --data folder
// ("relay.json"), so that a restarted relay goes on with the same sessions, cursors,
// numbers and waiting messages.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "SampleJson.h"

namespace sampleserver {

using RelayClock = std::chrono::steady_clock;

struct RelayMessage {
  std::int64_t seq = 0;
  Json message;  // as a poll hands it out, without "seq"
};

// One user's messages, numbered from 1 in the order the relay took them.
struct RelayInbox {
  std::int64_t lastSeq = 0;  // the last number given, kept when the messages go
  std::deque<RelayMessage> messages;
  std::size_t textBytes = 0;  // of the messages' texts
  // The user's last sends the relay took: client id and the time stamp it answered.
  std::deque<std::pair<std::string, std::int64_t>> sent;
};

// A sign-in's chat session.
struct RelaySession {
  std::string user;
  std::int64_t acked = 0;   // every message up to it is acknowledged
  std::int64_t handed = 0;  // the highest seq a poll handed out
  RelayClock::time_point lastSeen;
};

// A parent's answer, due at `at`.
struct RelayAnswer {
  RelayClock::time_point at;
  std::string user;
  Json message;
};

struct RelayState {
  std::map<std::string, RelayInbox> inboxes;      // user id -> inbox
  std::map<std::string, RelaySession> sessions;   // token -> session
  std::vector<RelayAnswer> answers;
};

Json relayStateJson(const RelayState& state);
// The state a relay.json holds, every session seen and every answer due `now`.
// Throws SampleDataError when it is not such a file.
RelayState relayStateFrom(const Json& json, RelayClock::time_point now);

// The state kept in `file`; none when there is no such file. Throws SampleDataError
// when it does not load.
std::optional<RelayState> loadRelayState(const std::filesystem::path& file, RelayClock::time_point now);

}  // namespace sampleserver
