/*
 * Answers the signed-in user's class list with classesOf.
 */
#include "Endpoints.h"

namespace sampleserver {

void addClassEndpoints(EndpointTable& table, SampleState& state) {
  table.addSignedIn("Class_getClassList.do", [&state](const Query&, const Session& session) {
    return success(classesOf(state.data, state.userOf(session)));
  });
}

}  // namespace sampleserver
