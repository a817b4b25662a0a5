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

}  // namespace

void addFaceEndpoints(EndpointTable& table, SampleState& state) {
  // Asked at every launch, before anybody has signed in.
  table.addOpen("Face_getNewestVersion.do", [&state](const Query& query) { return newestVersion(state, query); });
  table.addSignedIn("Face_getAdverts.do",
                    [&state](const Query&, const Session&) { return success(state.data.adverts); });
}

}  // namespace sampleserver
