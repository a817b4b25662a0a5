#include "SampleService.h"

#include <utility>

#include "Endpoints.h"
#include "FileEndpoints.h"

namespace sampleserver {

SampleService::SampleService(SampleData data) : state_(std::move(data)) {
  addSafeEndpoints(table_, state_);
  addFaceEndpoints(table_, state_);
  addClassEndpoints(table_, state_);
  addGrowthEndpoints(table_, state_);
  addNotifyEndpoints(table_, state_);
  addShuttleEndpoints(table_, state_);
  addProfileEndpoints(table_, state_);
  addMessagingEndpoints(table_, state_);
}

Reply SampleService::call(const std::string& endpoint, const Query& query,
                          const std::optional<std::string>& sessionId) {
  std::lock_guard lock(mutex_);
  const EndpointTable::Endpoint* found = table_.find(endpoint);
  if (found == nullptr) return refusal("未知接口");
  std::optional<Session> session;
  if (sessionId) session = state_.sessions.find(*sessionId);
  if (found->needsSession && !session) return sessionExpired();
  return found->handler(query, session.value_or(Session{}));
}

Reply SampleService::upload(const std::vector<std::string>& pictures, const std::optional<std::string>& sessionId) {
  std::lock_guard lock(mutex_);
  if (!sessionId || !state_.sessions.find(*sessionId)) return sessionExpired();
  return fileUpload(uploads_, pictures);
}

std::optional<StoredPicture> SampleService::uploadedPicture(const std::string& path) {
  std::lock_guard lock(mutex_);
  return uploads_.find(path);
}

}  // namespace sampleserver
