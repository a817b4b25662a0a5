#include "SessionStore.h"

#include <cstdio>
#include <utility>

namespace sampleserver {

namespace {

std::mt19937_64 seededGenerator() {
  std::random_device device;
  std::seed_seq seed{device(), device(), device(), device()};
  return std::mt19937_64(seed);
}

}  // namespace

SessionStore::SessionStore() : random_(seededGenerator()) {}

std::string SessionStore::randomId() {
  char text[33];
  std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(random_()),
                static_cast<unsigned long long>(random_()));
  return text;
}

const Session& SessionStore::open(std::size_t userIndex) {
  std::string id = randomId();
  while (sessions_.count(id) != 0) id = randomId();
  Session session{id, userIndex};
  return sessions_.emplace(std::move(id), std::move(session)).first->second;
}

std::optional<Session> SessionStore::find(const std::string& sessionId) const {
  const auto found = sessions_.find(sessionId);
  if (found == sessions_.end()) return std::nullopt;
  return found->second;
}

}  // namespace sampleserver
