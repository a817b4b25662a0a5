#pragma once
// What the sign-in asks of the chat's message relay: a session of its own for the
// signed-in user, named by a fresh token that the sign-in reply hands the app.

#include <string>

namespace sampleserver {

class ChatSessions {
 public:
  virtual ~ChatSessions() = default;
  // A fresh random token for a new chat session of `userId`.
  virtual std::string openSession(const std::string& userId) = 0;
};

}  // namespace sampleserver
