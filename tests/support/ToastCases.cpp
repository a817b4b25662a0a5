/*
 * Builds the toast case tables: a refusal with the given message and a dropped connection, plus a
 * variant that adds a refusal with an empty message.
 */
#include "ToastCases.h"

#include "SampleReplies.h"

namespace apptest {

std::vector<ToastCase> refusedOrCutOff(const std::string& message) {
  return {{"refused", platform::ScriptedReply::json(failureReply(message)), message},
          {"cut off", platform::ScriptedReply::dropped(), "连接超时,请稍后再试"}};
}

std::vector<ToastCase> refusedSilentOrCutOff(const std::string& message) {
  auto cases = refusedOrCutOff(message);
  // Inserting at index 1 gives the order: refused, refused without a message, cut off.
  cases.insert(cases.begin() + 1, {"refused without a message", platform::ScriptedReply::json(failureReply("")),
                                   "服务器异常"});
  return cases;
}

}  // namespace apptest
