// The launch-time request: sent on the calling thread, answered before it returns.

#include "TRWebFixture.h"

namespace pondtest {
namespace {

using platform::Json;
using platform::ScriptedReply;

// The first reply carries resultCode -1 and reaches onFailure with its message and code. It hides
// no HUD, leaves roads empty, does not mark the web expired and makes no call to the messaging
// kit.
TEST_F(TRWebTest, SynchronousRequestAnswersBeforeItReturnsWithoutTheExpiryRoad) {
  // A session is set here, yet the request is expected to carry no sessionId header.
  sessionId = "s-1";
  server.replies("/Safe_userLogin.do",
                 {ScriptedReply::json(R"({"resultCode":-1,"message":"账号已在别处登录"})"),
                  ScriptedReply::text(R"({"resultCode":1,"root":[{"sessionId":"n"}]})", "text/plain")});
  // The password's "@" is already percent-encoded as %40, and the query must arrive unchanged, not
  // encoded a second time.
  const std::string url = server.baseURL() + "Safe_userLogin.do?phone_number=13800000000&password=p%40ss&roleType=2";

  // The answer is checked right after the call with no run-loop wait, so the callback must run
  // before sendURLsynchronous returns.
  web.sendURLsynchronous(url, onSuccess(), onFailure(), onError());
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].kind, "failure");
  EXPECT_EQ(answers[0].message, "账号已在别处登录");
  EXPECT_EQ(answers[0].code, -1);
  EXPECT_EQ(hudHides, 0);
  EXPECT_TRUE(roads.empty());
  EXPECT_FALSE(web.isExpired());
  EXPECT_TRUE(platform::IMKit::shared().calls().empty());

  // Neither the status nor the content type is checked.
  web.sendURLsynchronous(url, onSuccess(), onFailure(), onError());
  // The second reply is served as text/plain, is still read as JSON, and its resultCode 1 goes to
  // onSuccess with the root array.
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[1].kind, "success");
  EXPECT_EQ(answers[1].root, Json::parse(R"([{"sessionId":"n"}])"));

  // Only the first request is inspected. Its sign header must exist, but its value is not checked.
  auto request = server.requests().at(0);
  EXPECT_EQ(request.rawQuery, "phone_number=13800000000&password=p%40ss&roleType=2");
  EXPECT_TRUE(request.header("sign"));
  EXPECT_EQ(request.header("sessionId"), std::nullopt);
}

TEST_F(TRWebTest, SynchronousRequestWithoutAReplyGivesError) {
  std::string deadURL;
  {
    // This server is destroyed at the end of the scope, leaving a base URL where nothing listens.
    platform::FakeServer gone;
    deadURL = gone.baseURL();
  }
  // The connection closes without any reply.
  server.reply("/Safe_userLogin.do", ScriptedReply::dropped());
  web.sendURLsynchronous(server.baseURL() + "Safe_userLogin.do", onSuccess(), onFailure(), onError());
  web.sendURLsynchronous(deadURL + "Safe_userLogin.do", onSuccess(), onFailure(), onError());
  // Both ways of getting no reply end in exactly one onError each.
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0].kind, "error");
  EXPECT_EQ(answers[1].kind, "error");
}

TEST_F(TRWebTest, SynchronousReplyThatIsNotJsonIsAFailureWithNothing) {
  // A 502 with an HTML body goes to onFailure, not onError. The body cannot be read, so the root
  // is null, there is no message and the code is 0.
  server.reply("/Safe_userLogin.do", ScriptedReply::error(502, "<html>bad gateway</html>"));
  web.sendURLsynchronous(server.baseURL() + "Safe_userLogin.do", onSuccess(), onFailure(), onError());
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].kind, "failure");
  EXPECT_TRUE(answers[0].root.is_null());
  EXPECT_EQ(answers[0].message, std::nullopt);
  EXPECT_EQ(answers[0].code, 0);
}

// A body that is not JSON reads as nothing, but one nested too deeply to read safely
// is not answered as if it were empty.
TEST_F(TRWebTest, SynchronousReplyNestedTooDeeplyGivesError) {
  // 100000 nested arrays go past the depth the reader accepts, so the reply must go to onError
  // instead of being read as an empty body.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  server.reply("/Safe_userLogin.do", ScriptedReply::json(R"({"resultCode":1,"root":[{"sessionId":"s","x":)" + deep +
                                                         R"(,"token":"t"}]})"));
  web.sendURLsynchronous(server.baseURL() + "Safe_userLogin.do", onSuccess(), onFailure(), onError());
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].kind, "error");
}

TEST_F(TRWebTest, SynchronousReplyLargerThanTheCapGivesError) {
  // The padding alone is kMaxReplyBytes long, so the whole body exceeds the cap by the JSON around
  // it.
  const std::string body = R"({"resultCode":1,"root":[{"sessionId":"s","pad":")" +
                           std::string(TRWeb::kMaxReplyBytes, 'x') + R"("}]})";
  // The same body is sent whole and in chunks, so the cap must hold either way.
  for (const ScriptedReply& reply : {ScriptedReply::json(body), ScriptedReply::json(body).inChunks()}) {
    // The answers are cleared so each pass sees exactly its own single answer.
    answers.clear();
    server.reply("/Safe_userLogin.do", reply);
    web.sendURLsynchronous(server.baseURL() + "Safe_userLogin.do", onSuccess(), onFailure(), onError());
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].kind, "error");
  }
}

}  // namespace
}  // namespace pondtest
