#pragma once
// Sessions live in memory only: restarting the server signs everybody out, and
// the app's next request then gets resultCode -1.

#include <cstddef>
#include <optional>
#include <random>
#include <string>
#include <unordered_map>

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
  SessionStore();

  // A fresh random id (32 lowercase hexadecimal digits) for the user. Earlier
  // sessions of the same user stay valid, as with the app on two phones.
  const Session& open(std::size_t userIndex);
  std::optional<Session> find(const std::string& sessionId) const;

 private:
  std::mt19937_64 random_;
  std::unordered_map<std::string, Session> sessions_;
};

}  // namespace sampleserver
