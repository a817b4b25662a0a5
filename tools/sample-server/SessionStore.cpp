/*
 * Keeps the open sessions in a deque in sign-in order, with ids drawn from a 64-bit Mersenne
 * Twister seeded from the system's random device. open() appends a session and trims the account's
 * oldest one. records() and restore() turn the deque into JSON and back, naming accounts by id and
 * role rather than by index.
 */
#include "SessionStore.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "SampleData.h"

namespace sampleserver {
namespace {

constexpr const char* kRole = "roleType";

}  // namespace

std::mt19937_64 seededGenerator() {
  std::random_device device;
  // Four draws seed more of the engine's state than a single value would.
  std::seed_seq seed{device(), device(), device(), device()};
  return std::mt19937_64(seed);
}

std::string randomHexId(std::mt19937_64& random) {
  char text[33];
  // Each 64-bit draw is written as 16 zero-padded hex digits; the 33rd byte holds the NUL.
  std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(random()),
                static_cast<unsigned long long>(random()));
  return text;
}

SessionStore::SessionStore() : random_(seededGenerator()) {}

Session SessionStore::open(std::size_t userIndex) {
  std::string id = randomHexId(random_);
  while (find(id)) id = randomHexId(random_);
  const auto ofUser = [userIndex](const Session& session) { return session.userIndex == userIndex; };
  // With 50 sessions already open for this user, their first in the deque, the oldest, is dropped,
  // so after the push the user has at most 50.
  if (static_cast<std::size_t>(std::count_if(sessions_.begin(), sessions_.end(), ofUser)) >= kMaxPerAccount) {
    sessions_.erase(std::find_if(sessions_.begin(), sessions_.end(), ofUser));
  }
  sessions_.push_back(Session{std::move(id), userIndex});
  // Returns a copy, which stays valid whatever later happens to the deque.
  return sessions_.back();
}

std::optional<Session> SessionStore::find(const std::string& sessionId) const {
  const auto found = std::find_if(sessions_.begin(), sessions_.end(),
                                  [&sessionId](const Session& session) { return session.sessionId == sessionId; });
  if (found == sessions_.end()) return std::nullopt;
  return *found;
}

Json SessionStore::records(const Json& users) const {
  Json records = Json::array();
  for (const Session& session : sessions_) {
    // at() throws std::out_of_range for a session whose user index lies beyond users.
    const Json& user = users.at(session.userIndex);
    records.push_back({{"sessionId", session.sessionId}, {"user", userIdOf(user)}, {kRole, textOf(user, kRole)}});
  }
  return records;
}

void SessionStore::restore(const Json& records, const Json& users) {
  std::deque<Session> restored;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const Json& record = records[i];
    const std::string id = textOf(record, "sessionId");
    const std::string user = textOf(record, "user");
    const std::string role = textOf(record, kRole);
    // One incomplete record fails the whole restore; the message names it by its position, counted
    // from 0.
    if (id.empty() || user.empty() || role.empty()) {
      throw SampleDataError("sessions.json, record " + std::to_string(i) + ": \"sessionId\", \"user\" or \"" +
                            kRole + "\" missing or not text");
    }
    // Both fields must match, so an account with the same id but another role does not take the
    // session.
    const auto account = std::find_if(users.begin(), users.end(), [&](const Json& candidate) {
      return userIdOf(candidate) == user && textOf(candidate, kRole) == role;
    });
    // A session of an account no longer in users is dropped without an error.
    if (account == users.end()) continue;
    restored.push_back(Session{id, static_cast<std::size_t>(account - users.begin())});
  }
  // Built aside and moved in last, so a throw part-way leaves the current sessions untouched.
  sessions_ = std::move(restored);
}

}  // namespace sampleserver
