/*
 * Tests postSynchronously against a scripted local FakeServer. It sends a body with its content
 * type and extra headers, and returns any HTTP status, redirects included, as a received reply
 * without following it. received is false with transportError text only when no reply arrives
 * within the timeout or the address cannot be reached.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "http/HttpPost.h"
#include "testing/FakeServer.h"

namespace platform {
namespace {

using namespace std::chrono_literals;

TEST(HttpPostTest, SendsTheBodyWithItsTypeAndReturnsTheReplyWhateverItsStatus) {
  FakeServer server;
  // Replies are served in the order scripted: first a 200 with XML, then a 500 with "busy".
  server.replies("/pay/unifiedorder", {ScriptedReply::text("<xml><ok/></xml>", "text/xml"),
                                       ScriptedReply::error(500, "busy")});
  // baseURL is joined without a slash, so it ends in one.
  std::string url = server.baseURL() + "pay/unifiedorder";

  // The extra header map is sent as an ordinary request header, checked on the server side below.
  HttpReply reply = postSynchronously(url, {"text/xml", "<xml>\n<a>中</a>\n</xml>"}, 5s, {{"charset", "UTF-8"}});
  ASSERT_TRUE(reply.received) << reply.transportError;
  EXPECT_EQ(reply.status, 200);
  EXPECT_EQ(reply.contentType, "text/xml");
  EXPECT_EQ(reply.body, "<xml><ok/></xml>");
  auto sent = server.requestsTo("/pay/unifiedorder").at(0);
  EXPECT_EQ(sent.method, "POST");
  EXPECT_EQ(sent.body, "<xml>\n<a>中</a>\n</xml>");
  EXPECT_EQ(sent.header("Content-Type"), "text/xml");
  EXPECT_EQ(sent.header("charset"), "UTF-8");

  reply = postSynchronously(url, {"text/xml", ""}, 5s);
  ASSERT_TRUE(reply.received);
  // A 500 still counts as received; status and body come back as the server sent them.
  EXPECT_EQ(reply.status, 500);
  EXPECT_EQ(reply.body, "busy");
  EXPECT_EQ(server.requestsTo("/pay/unifiedorder").at(1).body, "");
}

TEST(HttpPostTest, NoReplyWithinTheTimeOutIsAnErrorAndReturnsThen) {
  FakeServer server;
  // The reply is held for 3 s, far longer than the 200 ms timeout.
  server.reply("/slow", ScriptedReply::text("late", "text/xml").after(3s));
  auto started = std::chrono::steady_clock::now();
  HttpReply reply = postSynchronously(server.baseURL() + "slow", {"text/xml", "<xml/>"}, 200ms);
  // The call must return close to its timeout rather than wait for the late reply.
  EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);
  EXPECT_FALSE(reply.received);
  EXPECT_FALSE(reply.transportError.empty());
  EXPECT_EQ(reply.body, "");
}

TEST(HttpPostTest, AnAddressNobodyServesIsAnError) {
  std::string url;
  {
    FakeServer gone;
    url = gone.baseURL() + "pay";
  }
  // The three addresses are a server already destroyed, a string that is no URL, and an ftp
  // scheme; each fails with error text.
  for (const std::string& address : {url, std::string("not an address"), std::string("ftp://127.0.0.1/x")}) {
    HttpReply reply = postSynchronously(address, {"text/xml", "<xml/>"}, 2s);
    EXPECT_FALSE(reply.received) << address;
    EXPECT_FALSE(reply.transportError.empty()) << address;
  }
}

// The reply to a POST is the redirect itself: its Location gets nothing, on another
// host or on this one.
TEST(HttpPostTest, ARedirectComesBackAsItIsAndIsNotFollowed) {
  FakeServer server;
  // A second server on another loopback address stands for a different host.
  FakeServer other("127.0.0.2");
  other.setDefaultReply(ScriptedReply::text("<xml/>", "text/xml"));
  server.reply("/elsewhere", ScriptedReply::text("<xml/>", "text/xml"));
  for (const std::string& target : {other.baseURL() + "pay", server.baseURL() + "elsewhere"}) {
    for (int status : {301, 302, 303, 307, 308}) {
      SCOPED_TRACE(std::to_string(status) + " to " + target);
      server.reply("/pay", ScriptedReply::redirect(status, target));
      // Each redirect status comes back as the reply, with an empty body.
      HttpReply reply = postSynchronously(server.baseURL() + "pay", {"text/xml", "<xml/>"}, 5s, {{"token", "t"}});
      ASSERT_TRUE(reply.received) << reply.transportError;
      EXPECT_EQ(reply.status, status);
      EXPECT_EQ(reply.body, "");
    }
  }
  // Neither redirect target was ever requested, whichever host it was on.
  EXPECT_EQ(other.requestCount(), 0u);
  EXPECT_TRUE(server.requestsTo("/elsewhere").empty());
}

}  // namespace
}  // namespace platform
