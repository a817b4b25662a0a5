#include <cstddef>
#include <ctime>
#include <string>
#include <utility>

#include "Endpoints.h"

namespace sampleserver {
namespace {

std::string localTimeNow() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  localtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
  return text;
}

// The reply's record: "sessionId" first, then the account's fields as stored,
// "last_login_time" still telling the previous sign-in.
Json signInRecord(const Json& user, const std::string& sessionId) {
  Json record = Json::object();
  record["sessionId"] = sessionId;
  for (const auto& [key, value] : user.items()) record[key] = value;
  return record;
}

Reply userLogin(SampleState& state, const Query& query) {
  const std::string phone = parameter(query, "phone_number");
  const std::string password = parameter(query, "login_password");
  const std::string role = parameter(query, "roleType");
  Json& users = state.data.users;
  for (std::size_t i = 0; i < users.size(); ++i) {
    Json& user = users[i];
    if (textOf(user, "phone_number") != phone || textOf(user, "roleType") != role) continue;
    if (textOf(user, "login_password") != password) break;
    const Session& session = state.sessions.open(i);
    Json record = signInRecord(user, session.sessionId);
    user["last_login_time"] = localTimeNow();
    return success(Json::array({std::move(record)}), "登录成功");
  }
  return refusal("用户名或密码错误");
}

}  // namespace

void addSafeEndpoints(EndpointTable& table, SampleState& state) {
  table.addOpen("Safe_userLogin.do", [&state](const Query& query) { return userLogin(state, query); });
}

}  // namespace sampleserver
