/*
 * Tests readReply, which turns a RawReply and an envelope choice into a ReplyOutcome: a kind
 * (success, failure, expired or transportError), a code, a message and the root value. The main
 * envelope reads resultCode, message and root, gates on HTTP status and content type, and treats 1
 * as success and -1 as expired. The positioning envelope reads result and data and takes its
 * message from a fixed table by code. The synchronous envelope ignores status and type and has no
 * expired kind. JSON that is not an object, and replies nested deeper than kMaxReplyDepth, are
 * transport errors for all three, and nulls inside the root come back as empty text.
 */
#include "net/ReplyEnvelope.h"

#include <gtest/gtest.h>

namespace net {
namespace {

using platform::Json;

// Sets the first member true and value-initializes the last one; status and content type default
// to 200 and application/json.
RawReply ok(std::string body, std::optional<std::string> type = "application/json", long status = 200) {
  return RawReply{true, status, std::move(type), std::move(body), {}};
}

// The defaults describe a failure with code 0, no message and a null root.
struct Expect {
  ReplyKind kind;
  std::int32_t code = 0;
  std::optional<std::string> message = std::nullopt;
  Json root = nullptr;
};

void check(const ReplyOutcome& got, const Expect& want, const std::string& label) {
  SCOPED_TRACE(label);
  EXPECT_EQ(got.kind, want.kind);
  // For a transport error only the kind is compared; code, message and root are not checked.
  if (want.kind == ReplyKind::transportError) return;
  EXPECT_EQ(got.code, want.code);
  EXPECT_EQ(got.message, want.message);
  EXPECT_EQ(got.root, want.root);
}

TEST(ReplyEnvelopeTest, MainEnvelopeReadsCodeMessageAndRoot) {
  // A failure whose message is empty or null gets the fixed text 服务器异常, while a missing message
  // stays unset. A null root becomes empty text. The number 7 as message becomes "7", but an
  // object message gives none. Bodies that are empty or only white space read as failures with
  // code 0, while truncated JSON and an invalid UTF-8 byte are transport errors.
  const std::vector<std::pair<std::string, Expect>> table = {
      {R"({"resultCode":1,"message":"ok","root":[{"a":null,"b":2}]})",
       {ReplyKind::success, 1, "ok", Json::parse(R"([{"a":"","b":2}])")}},
      {R"({"resultCode":"1","root":null})", {ReplyKind::success, 1, std::nullopt, ""}},
      {R"({"resultCode":0,"message":""})", {ReplyKind::failure, 0, "服务器异常"}},
      {R"({"resultCode":null,"message":null})", {ReplyKind::failure, 0, "服务器异常"}},
      {R"({"resultCode":3,"message":"密码错误","root":{"x":1}})",
       {ReplyKind::failure, 3, "密码错误", Json::parse(R"({"x":1})")}},
      {R"({"resultCode":-1,"message":"登录过期"})", {ReplyKind::expired, -1, "登录过期"}},
      {R"({"message":"no code"})", {ReplyKind::failure, 0, "no code"}},
      {R"({})", {ReplyKind::failure, 0}},
      {"", {ReplyKind::failure, 0}},
      {" \r\n", {ReplyKind::failure, 0}},
      {R"({"resultCode":2147483647,"message":7})", {ReplyKind::failure, INT32_MAX, "7"}},
      {R"({"resultCode":5,"message":{"a":1}})", {ReplyKind::failure, 5}},
      {R"([{"resultCode":1}])", {ReplyKind::transportError}},
      {R"("text")", {ReplyKind::transportError}},
      {R"(12)", {ReplyKind::transportError}},
      {"<html>busy</html>", {ReplyKind::transportError}},
      {R"({"resultCode":1,)", {ReplyKind::transportError}},
      {"{\"resultCode\":1,\"message\":\"\xff\"}", {ReplyKind::transportError}},
  };
  for (const auto& [body, want] : table) check(readReply(ok(body), Envelope::main), want, body);
}

// The code as the phone reads it: never a transport error, whatever its type.
TEST(ReplyEnvelopeTest, TheCodeIsThePhonesIntegerReadingOfTheValue) {
  struct Case {
    const char* code;  // as written in the body
    std::int32_t value;
  };
  // Strings are read as digits after leading white space and one optional sign, stopping at the
  // first other character. Doubles are truncated toward zero, so -1.9 gives -1 and -0.5 gives 0.
  // true is 1, and values out of range clamp to INT32_MIN or INT32_MAX. Anything else gives 0, so
  // "+-1" is 0.
  const std::vector<Case> table = {
      {"1", 1},
      {R"("1")", 1},
      {"1.0", 1},
      {"1.5", 1},
      {R"("1.0")", 1},
      {R"(" 1abc")", 1},
      {R"("+1")", 1},
      {"true", 1},
      {R"(" 12abc")", 12},
      {R"("\t\n7")", 7},
      {R"(" -2 ")", -2},
      {"-1.9", -1},
      {R"("-1")", -1},
      {R"("abc")", 0},
      {R"("")", 0},
      {R"("-")", 0},
      {R"("+-1")", 0},
      {R"("0x10")", 0},
      {"false", 0},
      {"null", 0},
      {"[1]", 0},
      {R"({"a":1})", 0},
      {"-0.5", 0},
      {"2147483647", INT32_MAX},
      {"2147483648", INT32_MAX},
      {"18446744073709551615", INT32_MAX},
      {"1e300", INT32_MAX},
      {R"("99999999999")", INT32_MAX},
      {R"("2147483648")", INT32_MAX},
      {"-2147483648", INT32_MIN},
      {"-2147483649", INT32_MIN},
      {"-1e300", INT32_MIN},
      {R"("-99999999999")", INT32_MIN},
  };
  for (const auto& c : table) {
    const std::string body = std::string(R"({"resultCode":)") + c.code + R"(,"message":"m"})";
    // The expected kind follows from the code: 1 is success, -1 expired, anything else failure.
    const ReplyKind kind = c.value == 1 ? ReplyKind::success : c.value == -1 ? ReplyKind::expired : ReplyKind::failure;
    check(readReply(ok(body), Envelope::main), {kind, c.value, "m"}, body);
  }
}

TEST(ReplyEnvelopeTest, StatusAndContentTypeDecideBeforeTheBody) {
  const std::string body = R"({"resultCode":1})";
  struct Case {
    long status;
    std::optional<std::string> type;
    std::string body;
    ReplyKind kind;
  };
  // Status must be 200 to 299. The media type, compared without case and before any ';'
  // parameters, must be exactly application/json, text/json, text/javascript or text/html. A
  // missing type is refused unless the body is empty, which then reads as a failure.
  const std::vector<Case> table = {
      {200, "application/json", body, ReplyKind::success},
      {299, "text/json", body, ReplyKind::success},
      {200, "text/javascript", body, ReplyKind::success},
      {200, "text/html", body, ReplyKind::success},
      {200, "application/json; charset=utf-8", body, ReplyKind::success},
      {200, "Text/HTML;charset=UTF-8", body, ReplyKind::success},
      {200, "text/plain", body, ReplyKind::transportError},
      {200, "application/jsonp", body, ReplyKind::transportError},
      {200, std::nullopt, body, ReplyKind::transportError},
      {200, std::nullopt, "", ReplyKind::failure},
      {200, "text/plain", "", ReplyKind::transportError},
      {199, "application/json", body, ReplyKind::transportError},
      {300, "application/json", body, ReplyKind::transportError},
      {404, "application/json", body, ReplyKind::transportError},
      {500, "application/json", body, ReplyKind::transportError},
  };
  for (const auto& c : table) {
    SCOPED_TRACE(std::to_string(c.status) + " " + c.type.value_or("(none)") + " [" + c.body + "]");
    EXPECT_EQ(readReply(ok(c.body, c.type, c.status), Envelope::main).kind, c.kind);
  }
  // Every member is left empty except the transport error text, which comes back as the outcome's
  // problem.
  RawReply lost;
  lost.transportError = "Connection refused";
  ReplyOutcome outcome = readReply(lost, Envelope::main);
  EXPECT_EQ(outcome.kind, ReplyKind::transportError);
  EXPECT_EQ(outcome.problem, "Connection refused");
}

TEST(ReplyEnvelopeTest, PositioningEnvelopeTakesItsMessageFromAFixedTable) {
  // Only 10001 is success and -1 is not expired. The message comes from the code, not the reply:
  // 10002 gives 设备错误 and other codes 数据为空. resultCode is not read here, so it gives code 0.
  // 4294977297 is above INT32_MAX and clamps to it.
  const std::vector<std::pair<std::string, Expect>> table = {
      {R"({"result":10001,"message":"ignored","data":{"lat":null}})",
       {ReplyKind::success, 10001, "成功", Json::parse(R"({"lat":""})")}},
      {R"({"result":"10001","data":[1]})", {ReplyKind::success, 10001, "成功", Json::parse("[1]")}},
      {R"({"result":10002})", {ReplyKind::failure, 10002, "设备错误"}},
      {R"({"result":-1,"message":"登录过期"})", {ReplyKind::failure, -1, "数据为空"}},
      {R"({"resultCode":1})", {ReplyKind::failure, 0, "数据为空"}},
      {"", {ReplyKind::failure, 0, "数据为空"}},
      {R"({"result":"10001abc"})", {ReplyKind::success, 10001, "成功"}},
      {R"({"result":10001.9})", {ReplyKind::success, 10001, "成功"}},
      {R"({"result":"x"})", {ReplyKind::failure, 0, "数据为空"}},
      {R"({"result":4294977297})", {ReplyKind::failure, INT32_MAX, "数据为空"}},
      {R"([])", {ReplyKind::transportError}},
  };
  for (const auto& [body, want] : table) check(readReply(ok(body), Envelope::positioning), want, body);
}

TEST(ReplyEnvelopeTest, SynchronousEnvelopeIgnoresStatusAndTypeAndHasNoExpiry) {
  // Status 500 and text/plain do not matter here, and -1 stays a plain failure.
  check(readReply(ok(R"({"resultCode":-1,"message":"登录过期"})", "text/plain", 500), Envelope::synchronous),
        {ReplyKind::failure, -1, "登录过期"}, "-1");
  check(readReply(ok(R"({"resultCode":1,"root":[{"sessionId":"s"}]})", std::nullopt), Envelope::synchronous),
        {ReplyKind::success, 1, std::nullopt, Json::parse(R"([{"sessionId":"s"}])")}, "success");
  // A body that is not JSON at all is a failure with code 0 here, but JSON that is not an object
  // is still a transport error.
  check(readReply(ok("<html>gateway</html>", "text/html", 502), Envelope::synchronous), {ReplyKind::failure, 0},
        "not JSON");
  check(readReply(ok(""), Envelope::synchronous), {ReplyKind::failure, 0}, "empty");
  check(readReply(ok("[1]"), Envelope::synchronous), {ReplyKind::transportError}, "array");
  // A default RawReply is a transport error even for this envelope.
  EXPECT_EQ(readReply(RawReply{}, Envelope::synchronous).kind, ReplyKind::transportError);
}

// Wraps inner in levels copies of open and close: nested(2, "[", "]", "1") gives "[[1]]".
std::string nested(std::size_t levels, std::string_view open, std::string_view close, std::string_view inner = "") {
  std::string text;
  for (std::size_t i = 0; i < levels; ++i) text += open;
  text += inner;
  for (std::size_t i = 0; i < levels; ++i) text += close;
  return text;
}

// The reader, the cleaning and the copies after them each step into every level, so
// a reply nested deeper than a real one ever is must be refused before any of them
// runs: as a transport error, for every envelope, whatever follows the deep value.
TEST(ReplyEnvelopeTest, AReplyNestedTooDeeplyIsATransportError) {
  const std::size_t deep = 100000;
  const std::size_t inner = kMaxReplyDepth - 1;  // levels that fit inside the outer object
  struct Case {
    std::string what;
    std::string body;
    bool refused;
  };
  // The outer object counts as one level, so inner nested arrays reach exactly kMaxReplyDepth and
  // one more is refused. The depth count must skip brackets inside strings. A string that ends in
  // an escaped backslash must still close, so the brackets after it count.
  const std::vector<Case> table = {
      {"deep message before a key", R"({"resultCode":0,"message":)" + nested(deep, "[", "]") + R"(,"root":[]})", true},
      {"deep root", R"({"resultCode":1,"root":)" + nested(deep, "[", "]") + "}", true},
      {"deep objects", R"({"resultCode":1,"root":)" + nested(deep, R"({"a":)", "}", "1") + "}", true},
      {"deep and unclosed", R"({"resultCode":1,"root":)" + std::string(deep, '['), true},
      {"one level too deep", R"({"resultCode":1,"root":)" + nested(inner + 1, "[", "]") + "}", true},
      {"as deep as allowed", R"({"resultCode":1,"root":)" + nested(inner, "[", "]") + "}", false},
      {"an escaped backslash does not hide the string's end",
       R"({"resultCode":1,"message":"a\\","root":)" + nested(inner + 1, "[", "]") + "}", true},
      {"brackets inside strings do not count",
       R"({"resultCode":1,"root":")" + std::string(deep, '[') + R"(\"{","x":")" + std::string(deep, '{') + R"("})",
       false},
  };
  for (const auto& c : table) {
    // Every case runs under all three envelopes.
    for (Envelope envelope : {Envelope::main, Envelope::positioning, Envelope::synchronous}) {
      SCOPED_TRACE(c.what + " / envelope " + std::to_string(static_cast<int>(envelope)));
      ReplyOutcome outcome = readReply(ok(c.body), envelope);
      if (c.refused) {
        EXPECT_EQ(outcome.kind, ReplyKind::transportError);
        // The problem text must mention nesting.
        EXPECT_NE(outcome.problem.find("nested"), std::string::npos) << outcome.problem;
      } else {
        // Within the limit, the reply must get past the depth check for every envelope.
        EXPECT_NE(outcome.kind, ReplyKind::transportError) << outcome.problem;
      }
    }
  }
}

}  // namespace
}  // namespace net
