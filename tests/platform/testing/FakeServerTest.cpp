/*
 * Tests FakeServer, an HTTP server on a loopback address that answers httplib clients from
 * scripted replies and records every request. Replies are kept per path as a queue whose last
 * entry repeats. A reply keyed by a parameter value goes ahead of that queue, and unscripted paths
 * get 404 until a default reply is set. Each recorded request keeps its path, raw and decoded
 * query, form fields, multipart parts and headers. waitForRequests(n) is used to wait for
 * recording before requests are read. Dropped and delayed replies, and stopping the server during
 * a delay, are checked against a real clock.
 */
#include "testing/FakeServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>

namespace platform {
namespace {

using namespace std::chrono_literals;

TEST(FakeServerTest, RepliesFromTheQueueThenRepeatsTheLastAndDefaultsElsewhere) {
  FakeServer server;
  server.replies("/a.do", {ScriptedReply::json(R"({"n":1})"), ScriptedReply::text("two", "text/plain")});
  httplib::Client client("127.0.0.1", server.port());
  std::vector<std::string> bodies;
  for (int i = 0; i < 3; ++i) {
    auto result = client.Get("/a.do");
    ASSERT_TRUE(result);
    bodies.push_back(result->body);
  }
  EXPECT_EQ(bodies, (std::vector<std::string>{R"({"n":1})", "two", "two"}));
  auto missing = client.Get("/b.do");
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->status, 404);
  server.setDefaultReply(ScriptedReply::json("{}"));
  EXPECT_EQ(client.Get("/b.do")->status, 200);
  EXPECT_EQ(server.requestsTo("/a.do").size(), 3u);
  EXPECT_EQ(server.requestCount(), 5u);
}

TEST(FakeServerTest, RecordsTheRawQueryAndDecodesQueryAndFormFieldsOnce) {
  FakeServer server;
  httplib::Client client("127.0.0.1", server.port());
  // With URL encoding off, the client sends the escapes as written, so the server's decoding can
  // be checked. "%2541" becomes "%41" rather than "A", showing a single decoding pass, and '+'
  // becomes a space.
  client.set_url_encode(false);
  client.Get("/q.do?b=%2541&a=x+y");
  // In the form body, "k%20" decodes to the key "k ", so formValue("k") finds nothing. A bare
  // "flag" and "e=" both give empty values.
  client.Post("/f", "k%20=v%252F&flag&e=", "application/x-www-form-urlencoded");
  ASSERT_TRUE(server.waitForRequests(2));
  auto requests = server.requests();
  EXPECT_EQ(requests[0].path, "/q.do");
  EXPECT_EQ(requests[0].rawQuery, "b=%2541&a=x+y");
  EXPECT_EQ(requests[0].query, (FormFields{{"b", "%41"}, {"a", "x y"}}));
  EXPECT_EQ(requests[0].queryValue("b"), "%41");
  EXPECT_EQ(requests[0].queryValue("a"), "x y");
  EXPECT_EQ(requests[0].queryValue("c"), std::nullopt);
  EXPECT_TRUE(requests[1].query.empty());
  EXPECT_EQ(requests[1].body, "k%20=v%252F&flag&e=");
  EXPECT_EQ(requests[1].form, (FormFields{{"k ", "v%2F"}, {"flag", ""}, {"e", ""}}));
  EXPECT_EQ(requests[1].formValue("flag"), "");
  EXPECT_EQ(requests[1].formValue("k"), std::nullopt);
}

TEST(FakeServerTest, SplitsMultipartBodiesInOrder) {
  FakeServer server;
  httplib::Client client("127.0.0.1", server.port());
  // Each item is name, content, filename and content type. The first part's content holds a CRLF
  // and a boundary-like line that must stay inside the part.
  httplib::MultipartFormDataItems items = {{"z", "first\r\n--not-a-boundary", "", ""}, {"a", "2", "2.png", "image/png"}};
  client.Post("/up", items);
  ASSERT_TRUE(server.waitForRequests(1));
  auto parts = server.requests()[0].parts;
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(parts[0].name, "z");
  EXPECT_EQ(parts[0].bytes, "first\r\n--not-a-boundary");
  EXPECT_EQ(parts[1].name, "a");
  EXPECT_EQ(parts[1].filename, "2.png");
  EXPECT_EQ(parts[1].contentType, "image/png");
  // The header is looked up by its lowercase name, and rfind(prefix, 0) == 0 checks that the value
  // starts with multipart/form-data.
  EXPECT_EQ(server.requests()[0].header("content-type").value_or("").rfind("multipart/form-data", 0), 0u);
}

TEST(FakeServerTest, DroppedConnectionAnswersNothingAndStoppingCutsADelayShort) {
  auto started = std::chrono::steady_clock::now();
  std::thread waiting;
  {
    FakeServer server;
    // A dropped reply closes the connection without answering, so the client's Result is false.
    server.reply("/drop", ScriptedReply::dropped());
    server.reply("/slow", ScriptedReply::json("{}").after(30s));
    httplib::Client client("127.0.0.1", server.port());
    auto dropped = client.Get("/drop");
    EXPECT_FALSE(dropped);
    // The 30 s GET blocks on its own thread. Destroying the server at the end of the scope must
    // end it, which keeps the whole test under 10 s.
    waiting = std::thread([port = server.port()] {
      httplib::Client slow("127.0.0.1", port);
      slow.Get("/slow");
    });
    // Waiting for both requests makes sure the slow one has arrived before the server is
    // destroyed.
    EXPECT_TRUE(server.waitForRequests(2));
  }
  waiting.join();
  EXPECT_LT(std::chrono::steady_clock::now() - started, 10s);
}

TEST(FakeServerTest, AReplyByParameterValueGoesBeforeThePathsQueueInQueryAndForm) {
  FakeServer server;
  server.replies("/list", {ScriptedReply::json(R"({"n":"queue"})")});
  server.replyWhen("/list", "state", "1", ScriptedReply::json(R"({"n":"read"})"));
  server.replyWhen("/list", "state", "2", ScriptedReply::json(R"({"n":"first"})"));
  // A second replyWhen for the same value replaces the first, so state=2 gets "unread".
  server.replyWhen("/list", "state", "2", ScriptedReply::json(R"({"n":"unread"})"));
  httplib::Client client("127.0.0.1", server.port());
  struct Case {
    const char* what;
    httplib::Result result;
    const char* body;
  } cases[] = {
      {"the second value", client.Get("/list?state=2"), R"({"n":"unread"})"},
      {"the first value", client.Get("/list?state=1&x=y"), R"({"n":"read"})"},
      {"another value", client.Get("/list?state=3"), R"({"n":"queue"})"},
      {"no value", client.Get("/list"), R"({"n":"queue"})"},
      {"a form", client.Post("/list", "state=1", "application/x-www-form-urlencoded"), R"({"n":"read"})"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(c.result) << c.what;
    EXPECT_EQ(c.result->body, c.body) << c.what;
  }
}

TEST(FakeServerTest, ListensOnAnotherLoopbackAddressAndSendsScriptedHeaders) {
  FakeServer other("127.0.0.2");
  EXPECT_EQ(other.baseURL(), "http://127.0.0.2:" + std::to_string(other.port()) + "/");
  // The client does not follow redirects, so it sees the 302 and its Location header as scripted,
  // and port 1 is never contacted.
  other.reply("/moved", ScriptedReply::redirect(302, "http://127.0.0.1:1/elsewhere"));
  httplib::Client client("127.0.0.2", other.port());
  auto result = client.Get("/moved");
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 302);
  EXPECT_EQ(result->get_header_value("Location"), "http://127.0.0.1:1/elsewhere");
  EXPECT_EQ(result->body, "");
  EXPECT_EQ(other.requestsTo("/moved").size(), 1u);
}

}  // namespace
}  // namespace platform
