#pragma once
// The sign-in sessions. Kept with the rest of the state in a --data folder
// ("sessions.json", see SampleService.h), they outlive a restart of the server, so an
// app signed in before it goes on signed in after; in memory only, a restart signs
// everybody out and the app's next request gets resultCode -1.

#include <cstddef>
#include <deque>
#include <optional>
#include <random>
#include <string>

#include "SampleJson.h"

namespace sampleserver {

// A generator seeded from the system's random device.
std::mt19937_64 seededGenerator();
// 32 lowercase hexadecimal digits from `random`.
std::string randomHexId(std::mt19937_64& random);

struct Session {
  std::string sessionId;
  std::size_t userIndex = 0;  // into SampleData::users
};

class SessionStore {
 public:
  // An account's sessions beyond this many end, oldest first: every sign-in opens one,
  // and a kept folder would otherwise grow with each.
  static constexpr std::size_t kMaxPerAccount = 50;

  SessionStore();

  // A fresh random id (32 lowercase hexadecimal digits) for the user. Earlier
  // sessions of the same user stay valid, as with the app on two phones.
  Session open(std::size_t userIndex);
  std::optional<Session> find(const std::string& sessionId) const;

  // The sessions as a folder keeps them, oldest first, each naming its account by id
  // and role rather than by its place in `users`, so that a hand edit of users.json
  // moves nobody into another's account.
  Json records(const Json& users) const;
  // The sessions `records` gave, of the accounts still in `users` (the others are
  // gone). Throws SampleDataError when they are not such records.
  void restore(const Json& records, const Json& users);

 private:
  std::mt19937_64 random_;
  std::deque<Session> sessions_;  // oldest first
};

}  // namespace sampleserver
