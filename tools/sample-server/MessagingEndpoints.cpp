#include <algorithm>
#include <optional>
#include <vector>
#include <string>

#include "Endpoints.h"

namespace sampleserver {
namespace {

// A chat partner's row: a parent, a colleague or an account, by the id the
// instant-messaging kit knows them by; none for an id nobody has.
std::optional<Json> chatUserOf(const SampleData& data, const std::string& id) {
  auto row = [&id](const Json& person, const char* name, const char* face) {
    return Json{{"user_id", id}, {"user_name", textOf(person, name)}, {"user_face", textOf(person, face)}};
  };
  for (const Json& parent : data.parents) {
    if (textOf(parent, "parent_id") == id) return row(parent, "parent_name", "parent_face");
  }
  for (const Json* people : {&data.users, &data.staff}) {
    for (const Json& person : *people) {
      if (textOf(person, "teacher_id") == id) return row(person, "teacher_name", "teacher_face");
      if (textOf(person, "directer_id") == id) return row(person, "directer_name", "directer_face");
    }
  }
  return std::nullopt;
}

}  // namespace

void addMessagingEndpoints(EndpointTable& table, SampleState& state) {
  // "user_id": one id or several joined by ","; the rows follow the ids' order, each
  // known id once.
  table.addSignedIn("Messaging_selectNoReadList.do", [&state](const Query& query, const Session&) {
    Json rows = Json::array();
    std::vector<std::string> seen;
    const std::string ids = parameter(query, "user_id");
    for (std::size_t at = 0; at <= ids.size();) {
      std::size_t comma = ids.find(',', at);
      if (comma == std::string::npos) comma = ids.size();
      const std::string id = ids.substr(at, comma - at);
      at = comma + 1;
      if (id.empty() || std::find(seen.begin(), seen.end(), id) != seen.end()) continue;
      seen.push_back(id);
      if (auto row = chatUserOf(state.data, id)) rows.push_back(std::move(*row));
    }
    return success(std::move(rows));
  });
}

}  // namespace sampleserver
