#include "Endpoints.h"

namespace sampleserver {

void addGrowthEndpoints(EndpointTable& table, SampleState& state) {
  table.addSignedIn("Growth_getEvaluateLabelList.do",
                    [&state](const Query&, const Session&) { return success(state.data.labels); });
}

}  // namespace sampleserver
