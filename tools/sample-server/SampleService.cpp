/*
 * Serves the main API one call at a time under a single mutex. call() looks the endpoint up in a
 * table filled once at construction, checks the session and runs the handler on the shared
 * SampleState. keepChanges() then writes back what changed when the data has a folder, comparing
 * against kept_, which holds each file's text as last written. Uploads, positioning answers and
 * uploaded-picture lookups take the same lock.
 */
#include "SampleService.h"

#include <ctime>
#include <filesystem>
#include <system_error>
#include <utility>

#include "Endpoints.h"
#include "FileEndpoints.h"
#include "Positioning.h"
#include "core/AtomicFile.h"

namespace sampleserver {
namespace {

constexpr const char* kSessionsFile = "sessions.json";

}  // namespace

// uploads_ is built from state_.data rather than from data, which has been moved from; this works
// because state_ is declared before uploads_ and so is constructed first.
SampleService::SampleService(SampleData data, ChatSessions* chat)
    : state_(std::move(data)), uploads_(state_.data.keptIn) {
  state_.chat = chat;
  if (state_.data.keptIn) {
    const std::filesystem::path sessions = *state_.data.keptIn / kSessionsFile;
    // A failed existence check counts as no file, so the server then starts with no sessions.
    std::error_code ignored;
    if (std::filesystem::exists(sessions, ignored)) state_.sessions.restore(readRecords(sessions), state_.data.users);
    // kept_ starts with the texts as they stand after the restore, so the first call writes only
    // the files it changes.
    for (auto& [file, text] : keptTexts()) kept_[file] = std::move(text);
  }
  // Each handler added here keeps a reference to state_, which lives as long as the service.
  addSafeEndpoints(table_, state_);
  addFaceEndpoints(table_, state_);
  addClassEndpoints(table_, state_);
  addGrowthEndpoints(table_, state_);
  addNotifyEndpoints(table_, state_);
  addShuttleEndpoints(table_, state_);
  addProfileEndpoints(table_, state_);
  addHomeEndpoints(table_, state_);
  addCourseEndpoints(table_, state_);
  addRecipeEndpoints(table_, state_);
  addBusEndpoints(table_, state_);
  addContactsEndpoints(table_, state_);
  addAttendanceEndpoints(table_, state_);
  addMessagingEndpoints(table_, state_);
}

Reply SampleService::call(const std::string& endpoint, const Query& query,
                          const std::optional<std::string>& sessionId) {
  std::lock_guard lock(mutex_);
  const EndpointTable::Endpoint* found = table_.find(endpoint);
  if (found == nullptr) return refusal("未知接口");
  std::optional<Session> session;
  // A sessionId naming no open session is treated the same as no header.
  if (sessionId) session = state_.sessions.find(*sessionId);
  if (found->needsSession && !session) return sessionExpired();
  // An endpoint that needs no session gets an empty Session (no id, user index 0) when none was
  // found.
  Reply reply = found->handler(query, session.value_or(Session{}));
  // Runs after every handled call, refusals included; the unknown-endpoint and expired-session
  // answers return earlier and write nothing.
  keepChanges();
  return reply;
}

Reply SampleService::upload(const std::vector<std::string>& pictures, const std::optional<std::string>& sessionId) {
  std::lock_guard lock(mutex_);
  // The picture is stored only for an open session; the upload changes no kept text, so
  // keepChanges does not run here.
  if (!sessionId || !state_.sessions.find(*sessionId)) return sessionExpired();
  return fileUpload(uploads_, pictures);
}

void SampleService::keepChanges() {
  if (!state_.data.keptIn) return;
  for (auto& [file, text] : keptTexts()) {
    // operator[] gives an empty text for a file not seen before, so such a file is written on its
    // first appearance.
    std::string& kept = kept_[file];
    if (text == kept) continue;
    // One that cannot be written now is tried again after the next call.
    if (!platform::writeFileAtomically(*state_.data.keptIn / file, text)) kept = std::move(text);
  }
}

std::vector<std::pair<std::string, std::string>> SampleService::keptTexts() const {
  auto texts = state_.data.fileTexts();
  // The sessions come last, after the data's own files.
  texts.emplace_back(kSessionsFile, fileText(state_.sessions.records(state_.data.users)));
  return texts;
}

std::optional<Json> SampleService::position(const std::string& action, const Query& form) {
  std::lock_guard lock(mutex_);
  // The lock is held because positioningReply reads the same data the endpoint handlers change.
  return positioningReply(state_.data, action, form, std::time(nullptr));
}

std::optional<StoredPicture> SampleService::uploadedPicture(const std::string& path) {
  std::lock_guard lock(mutex_);
  // Under the lock because UploadFolder is not thread-safe and store() may run for another
  // request.
  return uploads_.find(path);
}

}  // namespace sampleserver
