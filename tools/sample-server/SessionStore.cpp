#include "SessionStore.h"

#include <cstdio>
#include <utility>

namespace sampleserver {

std::mt19937_64 seededGenerator() {
  std::random_device device;
  std::seed_seq seed{device(), device(), device(), device()};
  return std::mt19937_64(seed);
}

std::string randomHexId(std::mt19937_64& random) {
  char text[33];
  std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(random()),
                static_cast<unsigned long long>(random()));
  return text;
}

SessionStore::SessionStore() : random_(seededGenerator()) {}

const Session& SessionStore::open(std::size_t userIndex) {
  std::string id = randomHexId(random_);
  while (sessions_.count(id) != 0) id = randomHexId(random_);
  Session session{id, userIndex};
  return sessions_.emplace(std::move(id), std::move(session)).first->second;
}

std::optional<Session> SessionStore::find(const std::string& sessionId) const {
  const auto found = sessions_.find(sessionId);
  if (found == sessions_.end()) return std::nullopt;
  return found->second;
}

}  // namespace sampleserver
