#include <cstddef>
#include <ctime>
#include <string>
#include <utility>

#include "AccountRules.h"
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

// The reply's record: "sessionId" and the chat's "token" first, then the account's
// fields as stored, "last_login_time" still telling the previous sign-in. A token kept
// from older data is never handed out: each sign-in has a fresh one of its own.
Json signInRecord(const Json& user, const std::string& sessionId, const std::string& chatToken) {
  Json record = Json::object();
  record["sessionId"] = sessionId;
  record["token"] = chatToken;
  for (const auto& [key, value] : user.items()) {
    if (key != "token") record[key] = value;
  }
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
    const Session session = state.sessions.open(i);
    const std::string chatToken = state.chat ? state.chat->openSession(userIdOf(user)) : std::string();
    Json record = signInRecord(user, session.sessionId, chatToken);
    user["last_login_time"] = localTimeNow();
    return success(Json::array({std::move(record)}), "登录成功");
  }
  return refusal("用户名或密码错误");
}

// A new password for the accounts of a number, proven by the SMS code. The reset
// names the role; the security centre does not, and then every account of the
// number takes it.
Reply modPassOfSms(SampleState& state, const Query& query) {
  if (!isAcceptedSmsCode(parameter(query, "smsCaptcha"))) return refusal("验证码错误");
  const std::string password = parameter(query, "login_password");
  if (!isLongEnoughPassword(password)) return refusal("密码长度不能少于6位");
  const std::string phone = parameter(query, "phone_number");
  const auto role = query.find("roleType");
  bool changed = false;
  for (Json& user : state.data.users) {
    if (textOf(user, "phone_number") != phone) continue;
    if (role != query.end() && textOf(user, "roleType") != role->second) continue;
    user["login_password"] = password;
    changed = true;
  }
  return changed ? Reply{1, "密码重置成功", std::nullopt} : refusal("该手机号码未注册");
}

Reply modPass(SampleState& state, const Query& query, const Session& session) {
  Json& user = state.userOf(session);
  if (parameter(query, "old_password") != textOf(user, "login_password")) return refusal("原密码错误");
  const std::string password = parameter(query, "new_password");
  if (!isLongEnoughPassword(password)) return refusal("密码长度不能少于6位");
  user["login_password"] = password;
  return Reply{1, "密码修改成功", std::nullopt};
}

// A number stays unique within a role, as the data files require.
Reply modPhoneNumber(SampleState& state, const Query& query, const Session& session) {
  if (!isAcceptedSmsCode(parameter(query, "smsCaptcha"))) return refusal("验证码错误");
  const std::string phone = parameter(query, "phone_number");
  if (!isPhoneNumber(phone)) return refusal("手机号码格式不正确");
  Json& user = state.userOf(session);
  if (textOf(user, "phone_number") == phone) return refusal("新手机号码与原号码相同");
  for (const Json& other : state.data.users) {
    if (textOf(other, "phone_number") == phone && textOf(other, "roleType") == textOf(user, "roleType")) {
      return refusal("该手机号码已被注册");
    }
  }
  user["phone_number"] = phone;
  return Reply{1, "手机号码更换成功", std::nullopt};
}

}  // namespace

void addSafeEndpoints(EndpointTable& table, SampleState& state) {
  table.addOpen("Safe_userLogin.do", [&state](const Query& query) { return userLogin(state, query); });
  // The reset by SMS code is made before signing in.
  table.addOpen("Safe_modPassOfsms.do", [&state](const Query& query) { return modPassOfSms(state, query); });
  table.addSignedIn("Safe_modPass.do",
                    [&state](const Query& query, const Session& session) { return modPass(state, query, session); });
  table.addSignedIn("Safe_modPhoneNumber.do", [&state](const Query& query, const Session& session) {
    return modPhoneNumber(state, query, session);
  });
}

}  // namespace sampleserver
