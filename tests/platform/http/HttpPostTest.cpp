#include <gtest/gtest.h>

#include <chrono>

#include "http/HttpPost.h"
#include "testing/FakeServer.h"

namespace platform {
namespace {

using namespace std::chrono_literals;

TEST(HttpPostTest, SendsTheBodyWithItsTypeAndReturnsTheReplyWhateverItsStatus) {
  FakeServer server;
  server.replies("/pay/unifiedorder", {ScriptedReply::text("<xml><ok/></xml>", "text/xml"),
                                       ScriptedReply::error(500, "busy")});
  std::string url = server.baseURL() + "pay/unifiedorder";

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
  EXPECT_EQ(reply.status, 500);
  EXPECT_EQ(reply.body, "busy");
  EXPECT_EQ(server.requestsTo("/pay/unifiedorder").at(1).body, "");
}

TEST(HttpPostTest, NoReplyWithinTheTimeOutIsAnErrorAndReturnsThen) {
  FakeServer server;
  server.reply("/slow", ScriptedReply::text("late", "text/xml").after(3s));
  auto started = std::chrono::steady_clock::now();
  HttpReply reply = postSynchronously(server.baseURL() + "slow", {"text/xml", "<xml/>"}, 200ms);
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
  for (const std::string& address : {url, std::string("not an address"), std::string("ftp://127.0.0.1/x")}) {
    HttpReply reply = postSynchronously(address, {"text/xml", "<xml/>"}, 2s);
    EXPECT_FALSE(reply.received) << address;
    EXPECT_FALSE(reply.transportError.empty()) << address;
  }
}

}  // namespace
}  // namespace platform
