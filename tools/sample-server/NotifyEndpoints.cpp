#include <cstddef>
#include <string>

#include "Endpoints.h"

namespace sampleserver {
namespace {

// One row whose "sumcolumn" counts the notices the user has received and not read.
Reply noReadNoticeCount(const SampleState& state, const Json& user) {
  const std::string id = userIdOf(user);
  const std::string role = textOf(user, "roleType");
  std::size_t unread = 0;
  for (const Json& notice : state.data.notices) {
    for (const Json& receipt : notice.at("receipts")) {
      if (textOf(receipt, "sendee_id") == id && textOf(receipt, "role_type") == role &&
          textOf(receipt, "read_yes_no") == "2") {
        ++unread;
      }
    }
  }
  return success(Json::array({Json{{"sumcolumn", std::to_string(unread)}}}));
}

}  // namespace

void addNotifyEndpoints(EndpointTable& table, SampleState& state) {
  table.addSignedIn("Notify_getNoReadNoticeList.do", [&state](const Query&, const Session& session) {
    return noReadNoticeCount(state, state.userOf(session));
  });
}

}  // namespace sampleserver
