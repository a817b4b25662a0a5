#pragma once
// What the endpoint handlers work on: the sample kindergarten, the open sessions and
// the chat relay's sessions (none in a service without a relay).

#include <utility>

#include "ChatSessions.h"
#include "SampleData.h"
#include "SessionStore.h"

namespace sampleserver {

struct SampleState {
  explicit SampleState(SampleData data_) : data(std::move(data_)) {}

  Json& userOf(const Session& session) { return data.users.at(session.userIndex); }
  const Json& userOf(const Session& session) const { return data.users.at(session.userIndex); }

  SampleData data;
  SessionStore sessions;
  ChatSessions* chat = nullptr;
};

}  // namespace sampleserver
