#pragma once
// A test fixture: the sample server over real HTTP on a free port, by default with
// the shipped sample data, whose accounts are the ones its README gives.

#include <gtest/gtest.h>
#include <httplib.h>

#include <optional>
#include <string>

#include "SampleData.h"
#include "SampleServer.h"

namespace sampleserver {

inline const std::string kTeacherPhone = "13800000001";
inline const std::string kDirectorPhone = "13800000002";
inline const std::string kPassword = "123456";

class RunningSampleServer : public ::testing::Test {
 protected:
  explicit RunningSampleServer(SampleData data = SampleData::load(POND_SAMPLE_DATA_DIR));

  // The "sessionId" header when there is a session.
  static httplib::Headers headersFor(const std::optional<std::string>& sessionId);
  // The envelope of an "*.do" reply; fails the test unless it is a JSON object
  // answered with status 200 under the content type "application/json".
  static Json envelopeOf(const std::string& endpoint, const httplib::Result& result);

  Json get(const std::string& endpoint, const httplib::Params& params = {},
           const std::optional<std::string>& sessionId = std::nullopt);

  Json signIn(const std::string& phone, const std::string& password, const std::string& role);
  // The resultCode of the sign-in, -9 when the reply has none.
  int signInCode(const std::string& phone, const std::string& password, const std::string& role);
  // The signed-in user's record with kPassword; fails the test and answers an empty
  // object when the sign-in is refused.
  Json signedIn(const std::string& phone, const std::string& role);
  // The session of signedIn, "" when the sign-in is refused.
  std::string sessionOf(const std::string& phone, const std::string& role);

  SampleServer server_;
  int port_;
  httplib::Client client_;
};

}  // namespace sampleserver
