#include <utility>

#include "Endpoints.h"

namespace sampleserver {
namespace {

// The newest version for the app's kind and platform; no rows when none is on file.
Reply newestVersion(const SampleState& state, const Query& query) {
  const std::string versionType = parameter(query, "version_type");
  const std::string platformType = parameter(query, "platform_type");
  Json rows = Json::array();
  for (const Json& version : state.data.versions) {
    if (textOf(version, "version_type") == versionType && textOf(version, "platform_type") == platformType) {
      rows.push_back(version);
      break;
    }
  }
  return success(std::move(rows));
}

// Nothing is texted: the reply only says whether the number has an account.
Reply sendSmsCaptcha(const SampleState& state, const Query& query) {
  const std::string phone = parameter(query, "phone_number");
  for (const Json& user : state.data.users) {
    if (textOf(user, "phone_number") == phone) return Reply{1, "验证码已发送", std::nullopt};
  }
  return refusal("该手机号码未注册");
}

}  // namespace

void addFaceEndpoints(EndpointTable& table, SampleState& state) {
  // Asked at every launch, before anybody has signed in.
  table.addOpen("Face_getNewestVersion.do", [&state](const Query& query) { return newestVersion(state, query); });
  // Asked for by the password reset, before anybody has signed in.
  table.addOpen("Face_sendSmsCaptcha.do", [&state](const Query& query) { return sendSmsCaptcha(state, query); });
  table.addSignedIn("Face_getAdverts.do",
                    [&state](const Query&, const Session&) { return success(state.data.adverts); });
}

}  // namespace sampleserver
