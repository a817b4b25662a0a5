/*
 * Runs the sample server inside the test process and gives each test an HTTP client bound to it.
 * The constructor starts the server on a port the system picks and points the client at that port.
 * get sends a query to an "*.do" endpoint, with a sessionId header when one is given, and hands
 * the reply to envelopeOf, which checks the status, the content type and the JSON shape. signIn
 * builds on get, signedIn on signIn, and sessionOf on signedIn, each narrowing the reply a step
 * further.
 */
#include "RunningSampleServer.h"

#include <utility>

namespace sampleserver {

// This relies on the members being declared in the order server_, port_, client_: port_ needs the
// server already started, and client_ needs port_.
RunningSampleServer::RunningSampleServer(SampleData data)
    : server_(std::move(data)), port_(server_.start(0)), client_("127.0.0.1", port_) {}

httplib::Headers RunningSampleServer::headersFor(const std::optional<std::string>& sessionId) {
  httplib::Headers headers;
  if (sessionId) headers.emplace("sessionId", *sessionId);
  return headers;
}

Json RunningSampleServer::envelopeOf(const std::string& endpoint, const httplib::Result& result) {
  // A missing reply is a non-fatal failure, so the caller gets a null Json and the test carries
  // on.
  if (!result) {
    ADD_FAILURE() << endpoint << ": no answer";
    return Json();
  }
  EXPECT_EQ(result->status, 200) << endpoint;
  EXPECT_EQ(result->get_header_value("Content-Type"), "application/json") << endpoint;
  // Parsing without exceptions gives a discarded value on bad JSON, which then fails the is_object
  // check instead of throwing out of the test.
  Json body = Json::parse(result->body, nullptr, false);
  EXPECT_TRUE(body.is_object()) << endpoint << ": " << result->body;
  return body;
}

Json RunningSampleServer::get(const std::string& endpoint, const httplib::Params& params,
                              const std::optional<std::string>& sessionId) {
  return envelopeOf(endpoint, client_.Get("/" + endpoint, params, headersFor(sessionId)));
}

Json RunningSampleServer::signIn(const std::string& phone, const std::string& password, const std::string& role) {
  const httplib::Params params{{"phone_number", phone}, {"login_password", password}, {"roleType", role}};
  return get("Safe_userLogin.do", params);
}

int RunningSampleServer::signInCode(const std::string& phone, const std::string& password, const std::string& role) {
  return signIn(phone, password, role).value("resultCode", -9);
}

Json RunningSampleServer::signedIn(const std::string& phone, const std::string& role) {
  const Json reply = signIn(phone, kPassword, role);
  // Any refusal, or a success that carries no record, becomes an empty object, so sessionOf
  // answers "" from it.
  if (reply.value("resultCode", 0) != 1 || !reply.contains("root") || reply["root"].empty()) {
    ADD_FAILURE() << "sign-in refused: " << reply.dump();
    return Json::object();
  }
  return reply["root"][0];
}

std::string RunningSampleServer::sessionOf(const std::string& phone, const std::string& role) {
  return signedIn(phone, role).value("sessionId", "");
}

}  // namespace sampleserver
