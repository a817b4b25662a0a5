#pragma once
// The replies that end a screen's request with a toast instead of rows, as a table of
// cases: a refusal shows the server's message, a refusal without one "服务器异常", and a
// cut connection "连接超时,请稍后再试". A test adds its own cases to the table it gets.

#include <string>
#include <vector>

#include "testing/FakeServer.h"

namespace apptest {

struct ToastCase {
  std::string what;
  platform::ScriptedReply reply;
  std::string toast;
};

// A refusal saying `message`, and a cut connection.
std::vector<ToastCase> refusedOrCutOff(const std::string& message);
// Those two and a refusal with an empty message.
std::vector<ToastCase> refusedSilentOrCutOff(const std::string& message);

}  // namespace apptest
