#pragma once
// The main API without HTTP: finds the endpoint, checks the session when the
// endpoint needs one, and runs its handler. Calls run one at a time, so handlers
// may change the sample data and the sessions without locks of their own.
//
// When the data is kept in a folder (SampleData::keep), each call that changed it
// ends by writing the changed files back there, each atomically; the sign-in sessions
// ("sessions.json") and uploaded pictures go to that folder too, so a restart over
// the same folder ends no session. Without a folder a restart signs everybody out.

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ChatSessions.h"
#include "EndpointTable.h"
#include "Reply.h"
#include "SampleState.h"
#include "UploadFolder.h"

namespace sampleserver {

class SampleService {
 public:
  // `chat` opens a chat session at each sign-in, whose token the sign-in reply hands
  // out; without it the reply's token is empty.
  explicit SampleService(SampleData data, ChatSessions* chat = nullptr);
  SampleService(const SampleService&) = delete;
  SampleService& operator=(const SampleService&) = delete;

  // `endpoint` is the name as in the path ("Safe_userLogin.do"); `sessionId` the
  // request's "sessionId" header, none when it has none.
  Reply call(const std::string& endpoint, const Query& query, const std::optional<std::string>& sessionId);
  // "File_upload.do", a multipart POST: `pictures` are its parts' bytes.
  Reply upload(const std::vector<std::string>& pictures, const std::optional<std::string>& sessionId);
  // The positioning server's answer to `action` ("GetLocation") with the form's fields;
  // none for an unknown action.
  std::optional<Json> position(const std::string& action, const Query& form);
  // An uploaded picture by its address ("upload/…"); none for any other path.
  std::optional<StoredPicture> uploadedPicture(const std::string& path);

 private:
  // Writes the files whose text changed since they were last written.
  void keepChanges();
  // Each kept file's name and its text as of now: the data's files, then the sessions.
  std::vector<std::pair<std::string, std::string>> keptTexts() const;

  std::mutex mutex_;
  SampleState state_;
  std::map<std::string, std::string> kept_;  // each kept file's text as last written
  EndpointTable table_;  // its handlers hold references to state_
  UploadFolder uploads_;
};

}  // namespace sampleserver
