// The sign-in sessions over a restart: a server started again over the same --data
// folder knows the sessions and chat sign-outs of the one before, as the app's next
// request after a restart finds them.

#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "SampleData.h"
#include "SampleServer.h"
#include "SampleService.h"
#include "SessionStore.h"
#include "core/TemporaryDirectory.h"

namespace sampleserver {
namespace {

struct SignIn {
  std::string sessionId;
  std::string token;
};

// A server as the process starts it with --data, over real HTTP on a free port.
class KeptServer {
 public:
  explicit KeptServer(const std::filesystem::path& folder)
      : server_(SampleData::keep(folder, POND_SAMPLE_DATA_DIR)), client_("127.0.0.1", server_.start(0)) {}

  SignIn signIn(const std::string& phone, const std::string& role) {
    auto result = client_.Get("/Safe_userLogin.do",
                              httplib::Params{{"phone_number", phone}, {"login_password", "123456"}, {"roleType", role}},
                              httplib::Headers{});
    const Json body = result ? Json::parse(result->body, nullptr, false) : Json();
    if (!body.is_object() || body.value("resultCode", 0) != 1) {
      ADD_FAILURE() << "the sign-in of " << phone << " was refused";
      return {};
    }
    return {body["root"][0].value("sessionId", ""), body["root"][0].value("token", "")};
  }
  // The resultCode of a request that needs a session; -9 when there is no answer.
  int signedInCall(const std::string& sessionId) {
    auto result = client_.Get("/Class_getClassList.do", httplib::Headers{{"sessionId", sessionId}});
    const Json body = result ? Json::parse(result->body, nullptr, false) : Json();
    return body.is_object() ? body.value("resultCode", -9) : -9;
  }
  int relay(const std::string& path, const std::string& token) {
    auto result = client_.Post(path, httplib::Headers{{"Authorization", "Bearer " + token}}, "", "application/x-www-form-urlencoded");
    return result ? result->status : -1;
  }

 private:
  SampleServer server_;
  httplib::Client client_;
};

TEST(KeptSessionsTest, ASignInAndAChatSignOutOutliveARestartOverTheSameFolder) {
  platform::TemporaryDirectory folder{"pondlet-kept-sessions"};
  const auto state = folder.path() / "state";
  SignIn teacher;
  SignIn director;
  {
    KeptServer server(state);
    teacher = server.signIn("13800000001", "2");
    director = server.signIn("13800000002", "3");
    ASSERT_EQ(server.signedInCall(teacher.sessionId), 1);
    ASSERT_EQ(server.relay("/relay/signout", director.token), 200);
  }

  KeptServer again(state);
  EXPECT_EQ(again.signedInCall(teacher.sessionId), 1) << "the teacher is still signed in";
  EXPECT_EQ(again.signedInCall(director.sessionId), 1) << "the director's chat sign-out ends only the chat";
  EXPECT_EQ(again.relay("/relay/connect", teacher.token), 200);
  EXPECT_EQ(again.relay("/relay/connect", director.token), 401) << "the chat sign-out is kept";
  EXPECT_EQ(again.signedInCall("0123456789abcdef0123456789abcdef"), -1) << "an unknown session is still refused";

  for (const auto& entry : std::filesystem::directory_iterator(state)) {
    EXPECT_EQ(entry.path().string().find(".part"), std::string::npos) << "no temporary file is left: " << entry.path();
  }
}

TEST(KeptSessionsTest, AKeptSessionsFileThatDoesNotLoadStopsTheStartAndAGoneAccountsSessionsEnd) {
  platform::TemporaryDirectory folder{"pondlet-kept-sessions"};
  const auto state = folder.path() / "state";
  { KeptServer server(state); }
  for (const char* broken : {"{}", "[1]", R"([{"sessionId":"a","user":"1001"}])", "not json"}) {
    SCOPED_TRACE(broken);
    std::ofstream(state / "sessions.json") << broken;
    EXPECT_THROW(SampleService(SampleData::keep(state, POND_SAMPLE_DATA_DIR)), SampleDataError);
  }

  // The teacher's id is 1001; the director's role with that id names nobody, so that
  // record must not land in the teacher's account.
  std::ofstream(state / "sessions.json") << R"([{"sessionId":"gone","user":"9999","roleType":"2"},)"
                                            R"({"sessionId":"wrong-role","user":"1001","roleType":"3"},)"
                                            R"({"sessionId":"kept","user":"1001","roleType":"2"}])";
  SampleService service(SampleData::keep(state, POND_SAMPLE_DATA_DIR));
  EXPECT_EQ(service.call("Class_getClassList.do", {}, std::string("gone")).resultCode, -1);
  EXPECT_EQ(service.call("Class_getClassList.do", {}, std::string("wrong-role")).resultCode, -1);
  EXPECT_EQ(service.call("Class_getClassList.do", {}, std::string("kept")).resultCode, 1);
}

// The director signs in first, so the oldest session of all is another account's.
TEST(KeptSessionsTest, AnAccountKeepsItsLatestSessionsOnly) {
  SampleService service(SampleData::load(POND_SAMPLE_DATA_DIR));
  const auto signIn = [&service](const std::string& phone, const std::string& role) {
    const Reply reply = service.call(
        "Safe_userLogin.do", {{"phone_number", phone}, {"login_password", "123456"}, {"roleType", role}}, std::nullopt);
    EXPECT_EQ(reply.resultCode, 1);
    return reply.root ? (*reply.root)[0].value("sessionId", "") : "";
  };
  const std::string director = signIn("13800000002", "3");
  std::vector<std::string> sessions;
  // An account keeps its newest 50 sessions: the 51st sign-in ends the first.
  for (int i = 0; i < 51; ++i) sessions.push_back(signIn("13800000001", "2"));
  EXPECT_EQ(service.call("Class_getClassList.do", {}, sessions[0]).resultCode, -1) << "the oldest ended";
  EXPECT_EQ(service.call("Class_getClassList.do", {}, sessions[1]).resultCode, 1);
  EXPECT_EQ(service.call("Class_getClassList.do", {}, sessions.back()).resultCode, 1);
  EXPECT_EQ(service.call("Class_getClassList.do", {}, director).resultCode, 1)
      << "the teacher's sign-ins end none of the director's sessions";
}

}  // namespace
}  // namespace sampleserver
