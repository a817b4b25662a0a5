// How replies reach the caller: the failure kinds, the expiry road and the
// positioning server's table, all over a real loopback connection.

#include <chrono>

#include "TRWebFixture.h"
#include "core/DebugLog.h"

namespace pondtest {
namespace {

using namespace std::chrono_literals;
using platform::Json;
using platform::ScriptedReply;

// A resultCode of -1 takes the expiry road: the HUD hides and a road is recorded, and no callback
// is made.
const std::string kExpired = R"({"resultCode":-1,"message":"登录已过期"})";
// 100000 nested arrays; a reply that carries them must end in an error callback.
const std::string kDeepArray = std::string(100000, '[') + std::string(100000, ']');

// A success reply of exactly `bytes` bytes.
std::string replyOfSize(std::size_t bytes) {
  // The head is 24 bytes and the tail 2, so `bytes` must be at least 26 or the subtraction wraps;
  // 30 bytes gives 4 'x's.
  const std::string head = R"({"resultCode":1,"root":")";
  const std::string tail = R"("})";
  return head + std::string(bytes - head.size() - tail.size(), 'x') + tail;
}

TEST_F(TRWebTest, EveryFailureKindGivesExactlyOneCallbackOnTheLoop) {
  std::string deadURL;
  {
    // This server is destroyed at the closing brace, so its address is left with nothing
    // listening, which the "refused" case needs.
    platform::FakeServer gone;
    deadURL = gone.baseURL();
  }
  struct Case {
    std::string name;
    std::optional<ScriptedReply> reply;  // none: nothing listens
    std::string kind;
  };
  // Only exactly kMaxReplyBytes succeeds; one byte more fails whether it comes whole or in chunks.
  // A 500 fails even with a valid body, and so does a text/plain type. A charset parameter on the
  // type is accepted.
  const std::vector<Case> table = {
      {"refused", std::nullopt, "error"},
      {"timeout", ScriptedReply::json(R"({"resultCode":1})").after(3s), "error"},
      {"dropped", ScriptedReply::dropped(), "error"},
      {"status500", ScriptedReply::error(500, R"({"resultCode":1})"), "error"},
      {"plainText", ScriptedReply::text(R"({"resultCode":1})", "text/plain"), "error"},
      {"notJson", ScriptedReply::text("<html>busy</html>", "text/html"), "error"},
      {"array", ScriptedReply::json(R"([{"resultCode":1}])"), "error"},
      {"largest", ScriptedReply::json(replyOfSize(TRWeb::kMaxReplyBytes)), "success"},
      {"tooLarge", ScriptedReply::json(replyOfSize(TRWeb::kMaxReplyBytes + 1)), "error"},
      {"tooLargeInChunks", ScriptedReply::json(replyOfSize(TRWeb::kMaxReplyBytes + 1)).inChunks(), "error"},
      {"nestedTooDeep", ScriptedReply::json(R"({"resultCode":0,"message":)" + kDeepArray + R"(,"root":[]})"), "error"},
      {"codeText", ScriptedReply::json(R"({"resultCode":"abc"})"), "failure"},
      {"empty", ScriptedReply::empty(), "failure"},
      {"charset", ScriptedReply::json(R"({"resultCode":1,"root":[]})", "text/html; charset=utf-8"), "success"},
  };
  for (const auto& c : table) {
    SCOPED_TRACE(c.name);
    answers.clear();
    // Only the time-out case hangs on the clock; every other case has all the time a busy
    // machine needs, so a slow 4 MB transfer is never mistaken for a time-out.
    web.setTimeouts(c.name == "timeout" ? 300ms : 120s, 120s);
    web.setBaseURL(c.reply ? server.baseURL() : deadURL);
    if (c.reply) server.reply("/" + c.name + ".do", *c.reply);
    get(c.name + ".do");
    // After the first callback, pumping until idle lets any duplicate arrive before the count is
    // checked.
    ASSERT_TRUE(waitForAnswers(1));
    platform::RunLoop::main().runUntilIdle();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].kind, c.kind);
    // onLoopThread is captured when the Answer is built, which is inside the callback.
    EXPECT_TRUE(answers[0].onLoopThread);
    // Failures from a non-numeric code or an empty body carry no root, no message and code 0.
    if (c.kind == "failure") {
      EXPECT_TRUE(answers[0].root.is_null());
      EXPECT_EQ(answers[0].message, std::nullopt);
      EXPECT_EQ(answers[0].code, 0);
    }
  }
}

TEST_F(TRWebTest, MainEnvelopeCleansTheReplyAndFillsInTheEmptyMessage) {
  // The string "1" counts as code 1, and a null root reaches the caller as an empty string.
  server.reply("/one.do", ScriptedReply::json(R"({"resultCode":"1","root":null})"));
  server.reply("/zero.do", ScriptedReply::json(R"({"resultCode":0,"message":""})"));
  server.reply("/rows.do",
               ScriptedReply::json(R"({"resultCode":1,"message":"ok","root":[{"a":null,"b":[null,{"c":null}]}]})"));
  get("one.do");
  ASSERT_TRUE(waitForAnswers(1));
  get("zero.do");
  ASSERT_TRUE(waitForAnswers(2));
  get("rows.do");
  ASSERT_TRUE(waitForAnswers(3));
  EXPECT_EQ(answers[0].kind, "success");
  EXPECT_EQ(answers[0].root, Json(""));
  EXPECT_EQ(answers[0].message, std::nullopt);
  EXPECT_EQ(answers[0].code, 1);
  EXPECT_EQ(answers[1].kind, "failure");
  // An empty message on failure is replaced by a fixed fallback text.
  EXPECT_EQ(answers[1].message, "服务器异常");
  EXPECT_EQ(answers[1].code, 0);
  // Nulls nested anywhere in the root are turned into empty strings.
  EXPECT_EQ(answers[2].root, Json::parse(R"([{"a":"","b":["",{"c":""}]}])"));
}

// The first expired reply hides the HUD, sets the expired flag and records one road. A second one
// only hides the HUD again, and neither reply calls back.
TEST_F(TRWebTest, ExpiryLogsOutOnceUntilAnotherReplyComes) {
  auto owner = std::make_shared<int>(0);
  TRWeb::Screen screen(owner, reinterpret_cast<platform::ViewController*>(owner.get()));
  server.reply("/Class_getClassList.do", ScriptedReply::json(kExpired));

  get("Class_getClassList.do", {}, screen);
  ASSERT_TRUE(waitForHudHides(1));
  EXPECT_TRUE(web.isExpired());
  ASSERT_EQ(roads.size(), 1u);
  EXPECT_TRUE(platform::IMKit::shared().calls().empty()) << "the road back signs out of the chat kit, not the client";
  EXPECT_EQ(roads[0].screen, screen);
  EXPECT_EQ(roads[0].message, "登录已过期");

  get("Class_getClassList.do", {}, screen);
  ASSERT_TRUE(waitForHudHides(2));
  // Pumping until idle lets a late second road or callback show up before the counts are checked.
  platform::RunLoop::main().runUntilIdle();
  EXPECT_EQ(roads.size(), 1u);
  EXPECT_TRUE(answers.empty());
}

TEST_F(TRWebTest, AnyOtherReplyClearsTheExpirySoTheNextOneLogsOutAgain) {
  const std::vector<std::pair<std::string, ScriptedReply>> middles = {
      {"success", ScriptedReply::json(R"({"resultCode":1})")},
      {"failure", ScriptedReply::json(R"({"resultCode":2,"message":"no"})")},
      {"error", ScriptedReply::error(502)},
  };
  for (const auto& [kind, middle] : middles) {
    SCOPED_TRACE(kind);
    // TRWeb is the shared instance and keeps its expired flag, so each case resets it and reruns
    // SetUp; the recorders are cleared by hand.
    web.reset();
    SetUp();
    roads.clear();
    answers.clear();
    hudHides = 0;
    // The three replies are served in order: an expiry, then the middle kind, then an expiry
    // again.
    server.replies("/x.do", {ScriptedReply::json(kExpired), middle, ScriptedReply::json(kExpired)});
    get("x.do");
    ASSERT_TRUE(waitForHudHides(1));
    get("x.do");
    ASSERT_TRUE(waitForAnswers(1));
    EXPECT_EQ(answers[0].kind, kind);
    // The middle reply has cleared the flag, so the second expiry records a second road.
    EXPECT_FALSE(web.isExpired());
    get("x.do");
    ASSERT_TRUE(waitForHudHides(2));
    EXPECT_EQ(roads.size(), 2u);
  }
}

TEST_F(TRWebTest, TheCallingScreenIsHeldWeakly) {
  auto owner = std::make_shared<int>(0);
  // The aliasing constructor shares owner's control block, so dropping both `owner` and `screen`
  // leaves no strong holder; the test only compares the pointer.
  TRWeb::Screen screen(owner, reinterpret_cast<platform::ViewController*>(owner.get()));
  // The 100 ms delay lets both references be dropped before the reply arrives.
  server.reply("/x.do", ScriptedReply::json(kExpired).after(100ms));
  get("x.do", {}, screen);
  screen.reset();
  owner.reset();
  ASSERT_TRUE(waitForHudHides(1));
  ASSERT_EQ(roads.size(), 1u);
  EXPECT_EQ(roads[0].screen, nullptr);
}

// Positioning replies read "result" and "data". 10001 succeeds with nulls cleaned, and 10002 and
// -1 fail with messages from the table; the server's own message "x" is not passed on. A -1 here
// never takes the expiry road.
TEST_F(TRWebTest, PositioningRepliesUseTheFixedTableAndNeverExpire) {
  server.replies("/User/GetLocation",
                 {ScriptedReply::json(R"({"result":10001,"data":{"lat":"30.1","lng":null}})"),
                  ScriptedReply::json(R"({"result":10002})"), ScriptedReply::json(R"({"result":-1,"message":"x"})")});
  for (std::size_t i = 1; i <= 3; ++i) {
    web.sendURLPOST("GetLocation", {{"watchID", "w1"}}, nullptr, onSuccess(), onFailure(), onError());
    // The i-th send waits until i answers have arrived in all.
    ASSERT_TRUE(waitForAnswers(i));
  }
  EXPECT_EQ(answers[0].kind, "success");
  EXPECT_EQ(answers[0].root, Json::parse(R"({"lat":"30.1","lng":""})"));
  EXPECT_EQ(answers[0].message, "成功");
  EXPECT_EQ(answers[0].code, 10001);
  EXPECT_EQ(answers[1].kind, "failure");
  EXPECT_TRUE(answers[1].root.is_null());
  EXPECT_EQ(answers[1].message, "设备错误");
  EXPECT_EQ(answers[1].code, 10002);
  EXPECT_EQ(answers[2].kind, "failure");
  EXPECT_EQ(answers[2].message, "数据为空");
  EXPECT_EQ(answers[2].code, -1);
  EXPECT_EQ(hudHides, 0);
  EXPECT_TRUE(roads.empty());
  EXPECT_TRUE(platform::IMKit::shared().calls().empty());
}

TEST_F(TRWebTest, ACallbackThatThrowsIsLoggedAndTheClientGoesOn) {
  platform::LogCapture log;
  server.reply("/x.do", ScriptedReply::json(R"({"resultCode":1})"));
  bool thrown = false;
  web.sendURL(
      "x.do", {}, nullptr,
      [&](const Json&, const std::optional<std::string>&, std::int32_t) {
        thrown = true;
        throw std::runtime_error("screen bug");
      },
      onFailure(), onError());
  // A success callback that throws must be caught and logged, and the next request must still
  // complete.
  ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return thrown; }));
  EXPECT_TRUE(log.contains("success callback threw: screen bug"));
  get("x.do");
  ASSERT_TRUE(waitForAnswers(1));
  EXPECT_EQ(answers[0].kind, "success");
}

TEST_F(TRWebTest, ResetDropsRequestsInFlightWithoutCallingBack) {
  server.reply("/slow.do", ScriptedReply::json(R"({"resultCode":1})").after(500ms));
  get("slow.do");
  // Reset happens only after the server has the request, so the request is truly in flight.
  ASSERT_TRUE(server.waitForRequests(1));
  web.reset();
  // The predicate is never true, so the loop pumps the full 700 ms, past the 500 ms reply delay.
  platform::RunLoop::main().runUntil([] { return false; }, 700);
  EXPECT_TRUE(answers.empty());
}

// What a test waits for to know that even a reply the app ignores has come in.
TEST_F(TRWebTest, ARequestIsAwaitedUntilItsCallbackHasRunOrResetDropsIt) {
  // The server holds these replies until releaseHeldReplies is called.
  server.reply("/held.do", ScriptedReply::json(R"({"resultCode":1})").heldAfter(0));
  get("held.do");
  get("held.do");
  // The count rises when each request is sent, before the server has seen it.
  EXPECT_EQ(web.repliesAwaited(), 2u);
  ASSERT_TRUE(server.waitForRequests(2));
  platform::RunLoop::main().runUntilIdle();
  EXPECT_EQ(web.repliesAwaited(), 2u) << "a reply held by the server is still awaited";
  server.releaseHeldReplies();
  // The count reaches zero only after both callbacks have run.
  ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return web.repliesAwaited() == 0; }));
  EXPECT_EQ(answers.size(), 2u);

  server.reply("/slow.do", ScriptedReply::json(R"({"resultCode":1})").after(500ms));
  get("slow.do");
  EXPECT_EQ(web.repliesAwaited(), 1u);
  web.reset();
  // Reset clears the count at once, without waiting for the slow reply.
  EXPECT_EQ(web.repliesAwaited(), 0u);
}

}  // namespace
}  // namespace pondtest
